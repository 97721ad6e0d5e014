// The grid layout of the stage-select buttons, on a bare canvas: columns from the width, cell
// sizes, child positions, the container's height, and when the grid is laid out again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Objects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/select/GridLayouter.h"
#include "tests/common/ServiceFixture.h"

namespace StackstepTests {
namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Select::UI::GridLayouter;

class GridLayouterTest : public ServiceFixture {
 protected:
  // No layout in these tests ends at this height, so finding it again shows that the container was
  // left alone.
  static constexpr float START_HEIGHT = 77.0f;

  // A container `width` wide hanging from the canvas's top-left corner, with `children` cells.
  GridLayouter& Build(float width, int children, float minCell = 200.0f, float space = 20.0f) {
    Engine::SceneObject& canvas = Engine::CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& canvasRect = canvas.AddComponent<RectTransform>();
    canvasRect.SetAnchors({0, 0}, {1, 1});
    canvasRect.SetSizeDelta({0, 0});
    Engine::SceneObject& container = canvas.CreateChild("Grid");
    containerRect = &container.AddComponent<RectTransform>();
    // With anchors and pivot at the top left, a new height extends the container downwards and the
    // first row stays where it is. Positions inside are measured from that corner with y pointing
    // up, which is why the expected rows have negative y.
    containerRect->SetAnchors({0, 1}, {0, 1});
    containerRect->SetPivot({0, 1});
    containerRect->SetSizeDelta({width, START_HEIGHT});
    // The children exist before the layouter is added, so the first layout already covers them. No
    // frame runs in here, which lets a test change further settings on the returned grid before
    // its first Step.
    for (int i = 0; i < children; ++i) AddChild();
    auto& grid = container.AddComponent<GridLayouter>();
    grid.minCellWidth = minCell;
    grid.spacing = {space, space};
    grid.paddingBottom = 30.0f;
    return grid;
  }
  RectTransform& AddChild() {
    Engine::SceneObject& child = containerRect->Object().CreateChild(
        "Cell" + std::to_string(containerRect->GetTransform().ChildCount()));
    auto& rect = child.AddComponent<RectTransform>();
    // Smaller than any cell the tests expect, so a child that was not resized is easy to tell from
    // one that was.
    rect.SetSizeDelta({10, 10});
    return rect;
  }
  RectTransform& Child(int i) const {
    return *containerRect->GetTransform().Child(i)->Object().GetComponent<RectTransform>();
  }

  RectTransform* containerRect = nullptr;
};

// A slot is at least 200 + 20 = 220 wide, so 1000 holds 4 columns. The slots then stretch to 1000
// / 4 = 250, which leaves 230 for the cell. Child 5 is in column 1 of row 1, with its centre at
// 1.5 * 250 = 375 on both axes.
TEST_F(GridLayouterTest, TheWorkedExampleOfAThousandUnitsWide) {
  GridLayouter& grid = Build(1000.0f, 18);
  Step();
  EXPECT_EQ(grid.CellCol(), 4);
  EXPECT_FLOAT_EQ(grid.CellWidth(), 230.0f);
  EXPECT_FLOAT_EQ(grid.CellHeight(), 230.0f);
  EXPECT_FLOAT_EQ(Child(5).AnchoredPosition().x, 375.0f);
  EXPECT_FLOAT_EQ(Child(5).AnchoredPosition().y, -375.0f);
  EXPECT_EQ(Child(5).AnchorMin(), (Vector2{0, 1}));
  EXPECT_EQ(Child(5).AnchorMax(), (Vector2{0, 1}));
  EXPECT_FLOAT_EQ(Child(5).RectWidth(), 230.0f);
  // Four full rows are counted; the fifth (indices 16 and 17) relies on the padding.
  EXPECT_FLOAT_EQ(containerRect->RectHeight(), 30.0f + 1000.0f);
  EXPECT_FLOAT_EQ(containerRect->RectWidth(), 1000.0f) << "the width is left alone";
}

// The numbers of a case follow from one rule: `columns` is the width divided by `minCell +
// spacing`, rounded down, and `cellWidth` is the width divided by `columns`, less the spacing. The
// aspect changes only the height: 200 * 0.5 + 50 gives rows 150 apart, so child 4 in row 1 is
// centred at y = -225.
struct LayoutCase {
  float width;
  float minCell;
  float spacing;
  float aspect;
  int columns;
  float cellWidth;
  int index;  // a child to look at, and where its slot's centre is
  Vector2 position;
};

class GridLayoutMathTest : public GridLayouterTest,
                           public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(GridLayoutMathTest, ColumnsCellsAndPositionsFollowFromTheWidth) {
  const LayoutCase c = GetParam();
  GridLayouter& grid = Build(c.width, 7, c.minCell, c.spacing);
  grid.cellAspect = c.aspect;
  Step();
  EXPECT_EQ(grid.CellCol(), c.columns);
  EXPECT_FLOAT_EQ(grid.CellWidth(), c.cellWidth);
  EXPECT_FLOAT_EQ(grid.CellHeight(), c.cellWidth * c.aspect);
  EXPECT_FLOAT_EQ(Child(c.index).AnchoredPosition().x, c.position.x);
  EXPECT_FLOAT_EQ(Child(c.index).AnchoredPosition().y, c.position.y);
  EXPECT_FLOAT_EQ(Child(c.index).RectHeight(), c.cellWidth * c.aspect);
  // The division 7 / columns is an integer one on purpose, so that only full rows count. With 4
  // columns the seven children give one full row, and the three left over add nothing to the
  // height.
  EXPECT_FLOAT_EQ(containerRect->RectHeight(),
                  30.0f + (c.cellWidth * c.aspect + c.spacing) * static_cast<float>(7 / c.columns));
}

INSTANTIATE_TEST_SUITE_P(
    Widths, GridLayoutMathTest,
    ::testing::Values(
        // Exactly one slot wide: one column of the minimum width.
        LayoutCase{220.0f, 200.0f, 20.0f, 1.0f, 1, 200.0f, 2, {110.0f, -550.0f}},
        // Just short of two slots: still one column, wider cells.
        LayoutCase{439.0f, 200.0f, 20.0f, 1.0f, 1, 419.0f, 1, {219.5f, -658.5f}},
        LayoutCase{440.0f, 200.0f, 20.0f, 1.0f, 2, 200.0f, 3, {330.0f, -330.0f}},
        // The select screen's own numbers, and a flat cell.
        LayoutCase{1000.0f, 200.0f, 50.0f, 1.0f, 4, 200.0f, 6, {625.0f, -375.0f}},
        LayoutCase{1000.0f, 200.0f, 50.0f, 0.5f, 4, 200.0f, 4, {125.0f, -225.0f}},
        LayoutCase{900.0f, 200.0f, 0.0f, 1.0f, 4, 225.0f, 6, {562.5f, -337.5f}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct NoLayoutCase {
  const char* name;
  float width;
};

class GridNoLayoutTest : public GridLayouterTest,
                         public ::testing::WithParamInterface<NoLayoutCase> {};

// At 219 the width is one unit short of a single 220 slot, so the column count would be 0 and
// there would be nothing to divide the width by. The odd position (5, 6) makes even a move to the
// origin visible, and the second step shows that a later frame does not move it either.
TEST_P(GridNoLayoutTest, WithoutRoomForOneSlotNothingMoves) {
  Build(GetParam().width, 3);
  Child(1).SetAnchoredPosition({5, 6});
  Step(2);
  EXPECT_EQ(Child(1).AnchoredPosition(), (Vector2{5, 6}));
  EXPECT_FLOAT_EQ(Child(1).RectWidth(), 10.0f);
  EXPECT_FLOAT_EQ(containerRect->RectHeight(), START_HEIGHT);
}

INSTANTIATE_TEST_SUITE_P(Widths, GridNoLayoutTest,
                         ::testing::Values(NoLayoutCase{"zero", 0.0f},
                                           NoLayoutCase{"negative", -50.0f},
                                           NoLayoutCase{"narrow", 219.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridLayouterTest, WideningTheContainerTurnsOneColumnIntoTwoOnTheNextFrame) {
  GridLayouter& grid = Build(300.0f, 4);
  Step();
  ASSERT_EQ(grid.CellCol(), 1);
  EXPECT_FLOAT_EQ(Child(1).AnchoredPosition().x, 150.0f);
  // Only the width changes; the height set by the first layout is passed back in. Two slots of 220
  // now fit, so child 1 moves from the second row to the second column, at 1.5 * 220 = 330.
  containerRect->SetSizeDelta({440.0f, containerRect->SizeDelta().y});
  Step();
  EXPECT_EQ(grid.CellCol(), 2);
  EXPECT_FLOAT_EQ(grid.areaWidth, 440.0f);
  EXPECT_FLOAT_EQ(Child(1).AnchoredPosition().x, 330.0f);
  EXPECT_FLOAT_EQ(Child(1).AnchoredPosition().y, -110.0f);
  EXPECT_FLOAT_EQ(Child(3).AnchoredPosition().y, -330.0f);
}

TEST_F(GridLayouterTest, NewChildrenWaitForALayoutUnlessTheGridLaysOutByItself) {
  // Each pass builds another canvas, and `containerRect` then points at the newest one, so
  // AddChild and the checks work on the grid of the current pass.
  for (bool autoLayout : {false, true}) {
    SCOPED_TRACE(autoLayout);
    GridLayouter& grid = Build(440.0f, 2);
    grid.autoLayout = autoLayout;
    Step();
    RectTransform& added = AddChild();
    Step();
    if (autoLayout) {
      // The third child opens the second row, at half a slot across and one and a half down. That
      // row is not full, so the height is still one row of 220 plus the padding.
      EXPECT_EQ(added.AnchoredPosition(), (Vector2{110.0f, -330.0f}));
      EXPECT_FLOAT_EQ(containerRect->RectHeight(), 30.0f + 220.0f);
    } else {
      // The width is the same as at the last layout, so the extra frame gives the grid no reason
      // to run again and the child keeps its initial position until Layout is called.
      EXPECT_EQ(added.AnchoredPosition(), (Vector2{0.0f, 0.0f}));
      grid.Layout();
      EXPECT_EQ(added.AnchoredPosition(), (Vector2{110.0f, -330.0f}));
    }
  }
}

// If the hidden child gave up its cell, child 2 would move up to the first row, at y = -110.
TEST_F(GridLayouterTest, InactiveChildrenKeepTheirCells) {
  Build(440.0f, 3);
  Child(0).Object().SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(Child(0).AnchoredPosition().x, 110.0f);
  EXPECT_FLOAT_EQ(Child(2).AnchoredPosition().y, -330.0f);
}

TEST_F(GridLayouterTest, AChildThatReplacesADestroyedOneIsLaidOutWithItsOwnRectangle) {
  GridLayouter& grid = Build(440.0f, 2);
  Step();
  // The frame after Destroy lets the old child go before the new one is added. The new one then
  // takes index 1, the right half of the first row; had the old one still counted, it would be at
  // (110, -330). The width check shows that the new rectangle itself was resized from 10.
  Child(1).Object().Destroy();
  Step();
  RectTransform& fresh = AddChild();
  grid.Layout();
  EXPECT_EQ(fresh.AnchoredPosition(), (Vector2{330.0f, -110.0f}));
  EXPECT_FLOAT_EQ(fresh.RectWidth(), 200.0f);
}

}  // namespace
}  // namespace StackstepTests
