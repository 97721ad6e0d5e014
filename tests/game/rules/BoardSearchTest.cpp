#include "game/rules/BoardSearch.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "tests/game/stage/InlineStage.h"

namespace Game::Rules {
namespace {

constexpr auto StageFromMap = &StackstepTests::InlineStage::FromMap;

// A walk to the goal; a step off the left edge loses the only character.
const char* const WALK = "S...G\n#####\n";
// A pit beside the start: whoever falls in stays, and a clone walks over it.
const char* const PIT = "S..G\n#.##\n####\n";
// A crumbling bridge over nothing: two have to cross in single file, split by the ledge.
const char* const BRIDGE = ".#...\nS..GG\n##X##\n";
// A clone gate on the way to the goal: only a clone gets through.
const char* const GATE = "S..B.G\n######\n";

struct HintCase {
  const char* name;
  const char* map;
  int cloneLimit;
  const char* pressed;
  // The press the hint shows, '-' for none; and whether the board is a dead end.
  char hint;
  bool deadEnd;
};

class BoardSearchHintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(BoardSearchHintTest, ShowsTheFirstPressOfAShortestSolution) {
  const HintCase& c = GetParam();
  const Stage::StageData data = StageFromMap(c.map, c.cloneLimit);
  Board board = Board::Start(data, 4);
  ASSERT_TRUE(board.Replay(c.pressed));
  const std::optional<Action> next = BoardSearch::NextAction(board);
  EXPECT_EQ(next ? static_cast<char>(*next) : '-', c.hint);
  EXPECT_EQ(BoardSearch::IsDeadEnd(board), c.deadEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, BoardSearchHintTest,
    ::testing::Values(HintCase{"WalkFromStart", WALK, 0, "", 'R', false},
                      HintCase{"WalkHalfway", WALK, 0, "RR", 'R', false},
                      HintCase{"WalkBackOnTrack", WALK, 1, "RCL", 'R', false},
                      HintCase{"WalkedOffTheEdge", WALK, 0, "L", '-', true},
                      HintCase{"WalkCleared", WALK, 0, "RRRR", '-', false},
                      // Falling in first is shortest: the pad's order tries R before C.
                      HintCase{"PitFromStart", PIT, 1, "", 'R', false},
                      HintCase{"PitOwnerInThePit", PIT, 1, "R", 'C', false},
                      HintCase{"PitCloneAboveTheOwner", PIT, 1, "RC", 'R', false},
                      HintCase{"PitStackedFirst", PIT, 1, "C", 'R', false},
                      HintCase{"PitNoCloneForTheBridge", PIT, 0, "R", '-', true},
                      HintCase{"BridgeFromStart", BRIDGE, 1, "", 'C', false},
                      HintCase{"BridgeInSingleFile", BRIDGE, 1, "CRR", 'R', false},
                      // Alone over the bridge, the start leaves a hole nobody can cross again.
                      HintCase{"BridgeCrossedAlone", BRIDGE, 1, "RRR", '-', true},
                      HintCase{"GateHoldsTheStart", GATE, 1, "RRR", 'C', false},
                      HintCase{"GateWithoutAClone", GATE, 0, "RR", '-', true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardSearchTest, ParIsTheLengthOfTheShortestSolution) {
  EXPECT_EQ(BoardSearch::Par(StageFromMap(WALK, 0), 4), 4);
  EXPECT_EQ(BoardSearch::Par(StageFromMap(PIT, 1), 4), 4);
  EXPECT_EQ(BoardSearch::Par(StageFromMap(PIT, 0), 4), -1);
  // A stage the pad cannot clear without switching has no par as a stage without the button.
  const char* const SWITCH_NEEDED = "S.#.G\n#.#.#\n#####\n";
  EXPECT_EQ(BoardSearch::Par(StageFromMap(SWITCH_NEEDED, 1), 1), -1);
}

TEST(BoardSearchTest, UndosToClearableCountsBackToTheLastBoardThatCanStillBeCleared) {
  const Stage::StageData data = StageFromMap(WALK, 0);
  const Board start = Board::Start(data, 4);
  Board lost = start;
  ASSERT_TRUE(lost.Replay("L"));
  ASSERT_TRUE(BoardSearch::IsDeadEnd(lost));
  EXPECT_EQ(BoardSearch::UndosToClearable({start}), 1);
  EXPECT_EQ(BoardSearch::UndosToClearable({start, lost, lost}), 3);
  EXPECT_EQ(BoardSearch::UndosToClearable({lost, start, lost}), 2);
  EXPECT_EQ(BoardSearch::UndosToClearable({lost}), 0) << "only a retry helps";
  EXPECT_EQ(BoardSearch::UndosToClearable({}), 0);
}

TEST(BoardSearchTest, AGivenUpSearchClaimsNoSolutionAndNoDeadEnd) {
  const Stage::StageData data = StageFromMap(WALK, 0);
  BoardSearch::Options options;
  options.MaxStates = 2;
  const BoardSearch::Result result = BoardSearch::Solve(Board::Start(data, 4), options);
  EXPECT_TRUE(result.GaveUp);
  EXPECT_FALSE(result.Solution);
}

struct LimitCase {
  const char* name;
  const char* map;
  int cloneLimit;
  std::size_t maxStates;
  bool gaveUp;
  // Presses of the shortest solution, -1 for none.
  int length;
};

class BoardSearchLimitTest : public ::testing::TestWithParam<LimitCase> {};

// The walk has six situations, the clear found last; the pit without a clone three, none
// cleared. A search gives up only when there is more to see than its limit.
TEST_P(BoardSearchLimitTest, GivesUpOnlyWhenMoreThanTheLimitIsLeftToSee) {
  const LimitCase& c = GetParam();
  const Stage::StageData data = StageFromMap(c.map, c.cloneLimit);
  const Board start = Board::Start(data, 4);
  BoardSearch::Options options;
  options.MaxStates = c.maxStates;
  const BoardSearch::Result result = BoardSearch::Solve(start, options);
  EXPECT_EQ(result.GaveUp, c.gaveUp);
  EXPECT_LE(result.States, c.maxStates);
  EXPECT_EQ(result.Solution ? static_cast<int>(result.Solution->size()) : -1, c.length);
  const BoardSearch::Graph graph = BoardSearch::Explore(start, options);
  EXPECT_EQ(graph.GaveUp, c.gaveUp);
  EXPECT_EQ(graph.Nodes.size(), c.maxStates);
}

INSTANTIATE_TEST_SUITE_P(Limits, BoardSearchLimitTest,
                         ::testing::Values(LimitCase{"WalkClearAtTheLimit", WALK, 0, 6, false, 4},
                                           LimitCase{"WalkOneShort", WALK, 0, 5, true, -1},
                                           LimitCase{"PitSeenWithinTheLimit", PIT, 0, 3, false, -1},
                                           LimitCase{"PitOneShort", PIT, 0, 2, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardSearchTest, ExploreReachesEverySituationOnceAndLinksEveryTakenPress) {
  const Stage::StageData data = StageFromMap(WALK, 0);
  const BoardSearch::Graph graph = BoardSearch::Explore(Board::Start(data, 4));
  // Columns 0 to 4, plus the loss off the left edge.
  ASSERT_EQ(graph.Nodes.size(), 6u);
  EXPECT_FALSE(graph.GaveUp);
  EXPECT_EQ(graph.Next(0).size(), 2u);
  int cleared = 0;
  for (const auto& node : graph.Nodes) cleared += node.Cleared ? 1 : 0;
  EXPECT_EQ(cleared, 1);
}

}  // namespace
}  // namespace Game::Rules
