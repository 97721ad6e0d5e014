/*
 * Sizes and places a container's children as a grid, then fits the container's height to it. The
 * first pass uses the configured area width; after that, watchers on child count and container
 * width trigger new passes. Looked-up rectangles are cached between passes.
 */
#include "screens/select/GridLayouter.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/rx/FrameStreams.h"
#include "engine/ui/RectTransform.h"

namespace Select::UI {

void GridLayouter::OnStarted() {
  rectTrans = Object().GetComponent<Engine::RectTransform>();
  Layout();
  Engine::Transform& container = GetTransform();
  Engine::EveryValueChanged<int>([&container] { return container.ChildCount(); },
                                 [this](const int&) {
                                   if (autoLayout) Layout();
                                 })
      .AddTo(Object());
  Engine::EveryValueChanged<float>([this] { return rectTrans ? rectTrans->RectWidth() : 0.0f; },
                                   [this](const float& width) {
                                     areaWidth = width;
                                     Layout();
                                   })
      .AddTo(Object());
}

void GridLayouter::Layout() {
  const float w = areaWidth;
  // Written as a negation so that a NaN width is turned away too.
  if (!(w > 0.0f)) return;
  // Narrower than one slot there is no column to fill; the grid is left as it stands.
  const float columns = std::floor(w / (minCellWidth + spacing.x));
  // A slot width of zero makes the quotient infinite, which must not reach the integer conversion.
  if (!(columns >= 1.0f) || !std::isfinite(columns)) return;
  cellCol = static_cast<std::int32_t>(columns);
  // Stretches the cells to use up the leftover width. For width 1000, minimum 200 and gap 20, four
  // columns fit and each cell becomes 250 - 20 = 230.
  cellWidth = w / static_cast<float>(cellCol) - spacing.x;
  cellHeight = cellWidth * cellAspect;

  Engine::Transform& container = GetTransform();
  const int childCount = container.ChildCount();
  for (int i = 0; i < childCount; ++i) {
    Engine::RectTransform* r = GetRectTransform(container.Child(i)->Object());
    if (!r) continue;
    r->SetSizeDelta({cellWidth, cellHeight});
    r->SetAnchors(ANCHOR_POS, ANCHOR_POS);
    const float column = static_cast<float>(i % cellCol);
    const float row = static_cast<float>(i / cellCol);
    // The half steps aim at slot centres. With slots of 250 by 250 and four columns, child 5 is in
    // column 1, row 1, at (375, -375).
    r->SetAnchoredPosition(
        {(column + 0.5f) * (spacing.x + cellWidth), -((row + 0.5f) * (spacing.y + cellHeight))});
  }
  // Integer division drops a partial row: 10 children in 4 columns count as 2 rows.
  SetSize(childCount / cellCol);
}

Engine::RectTransform* GridLayouter::GetRectTransform(Engine::SceneObject& child) {
  auto found = rectTransforms.find(&child);
  if (found != rectTransforms.end()) {
    Engine::RectTransform* cached = found->second.Get();
    if (cached && &cached->Object() == &child) return cached;
  }
  Engine::RectTransform* rect = child.GetComponent<Engine::RectTransform>();
  rectTransforms[&child] = rect;
  return rect;
}

void GridLayouter::SetSize(std::int32_t row) {
  if (!rectTrans) return;
  const float height = paddingBottom + (cellHeight + spacing.y) * static_cast<float>(row);
  // The current width is passed back unchanged, so setting the height does not set off the width
  // watcher.
  rectTrans->SetSize({rectTrans->RectWidth(), height});
}

}  // namespace Select::UI
