/*
 * Checks how stages are looked up by id and how a cell index becomes a place in the world. The
 * stages hold only a size and empty cells, which is all these tests read.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/stage/StageData.h"
#include "game/stage/StageDataHolder.h"

namespace Game::Stage {
namespace {

using Rules::CellKind;

StageData StageOfSize(int x, int y) {
  StageData data;
  data.Size = {x, y};
  data.BlockDataList.assign(static_cast<std::size_t>(x * y), CellKind::Empty);
  return data;
}

TEST(StageDataHolderTest, StageIdsStartAtOneAndEndAtTheCount) {
  StageDataHolder holder;
  // The widths differ so that each one shows which stage an id returned.
  holder.StageDataList = {StageOfSize(3, 3), StageOfSize(4, 3), StageOfSize(5, 3)};

  EXPECT_EQ(holder.GetStageData(1).Size.x, 3);
  EXPECT_EQ(holder.GetStageData(3).Size.x, 5);
}

TEST(StageDataHolderTest, AnIdOutsideTheCatalogueIsRefused) {
  StageDataHolder holder;
  holder.StageDataList = {StageOfSize(3, 3), StageOfSize(4, 3)};

  EXPECT_THROW(holder.GetStageData(0), std::out_of_range);
  EXPECT_THROW(holder.GetStageData(3), std::out_of_range);
  EXPECT_THROW(holder.GetStageData(-1), std::out_of_range);
}

struct PositionCase {
  int sizeX;
  int sizeY;
  int idx;
  Engine::Vector3 expected;
};

class BlockPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(BlockPositionTest, CellCentreIsPlacedInTheWorld) {
  const PositionCase& c = GetParam();
  // The index runs along the rows from the bottom one: in a 5 x 6 stage, 29 is column 4, row 5.
  // The expected x is the column less (width - 1) / 2, here 4 - 2 = 2, and the expected y is the
  // row less (height / 2 + 1), here 5 - 4 = 1.
  const Engine::Vector3 pos = StageOfSize(c.sizeX, c.sizeY).GetBlockPosByIdx(c.idx);
  EXPECT_FLOAT_EQ(pos.x, c.expected.x);
  EXPECT_FLOAT_EQ(pos.y, c.expected.y);
  EXPECT_FLOAT_EQ(pos.z, c.expected.z);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamplesAndCentring, BlockPositionTest,
    ::testing::Values(
        // The reference table.
        PositionCase{5, 6, 0, {-2.0f, -4.0f, 0.0f}}, PositionCase{5, 6, 29, {2.0f, 1.0f, 0.0f}},
        PositionCase{4, 5, 6, {0.5f, -2.5f, 0.0f}}, PositionCase{4, 5, 19, {1.5f, 0.5f, 0.0f}},
        // An odd width puts its middle column on x = 0.
        PositionCase{5, 6, 2, {0.0f, -4.0f, 0.0f}}, PositionCase{7, 1, 3, {0.0f, -1.5f, 0.0f}},
        // An even width straddles x = 0 with its two middle columns.
        PositionCase{4, 5, 1, {-0.5f, -3.5f, 0.0f}}, PositionCase{4, 5, 2, {0.5f, -3.5f, 0.0f}},
        // A single cell.
        PositionCase{1, 1, 0, {0.0f, -1.5f, 0.0f}}));

}  // namespace
}  // namespace Game::Stage
