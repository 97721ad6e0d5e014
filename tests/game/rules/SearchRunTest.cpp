/*
 * Checks the set that remembers the situations a search has seen, and then the search run built
 * for working in slices. Step is called until it returns true, or Finish is called once, and only
 * then is Result read. The sealed room serves the memory and limit tests, because a search in it
 * can end only by seeing everything or by reaching a limit.
 */
#include "game/rules/SearchRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/rules/SituationSet.h"
#include "game/stage/StageFileLoader.h"
#include "tests/game/stage/InlineStage.h"

namespace Game::Rules {
namespace {

constexpr auto StageFromMap = &StackstepTests::InlineStage::FromMap;

// A wide room whose goal is sealed in: nothing clears it, and with many clones it has far more
// situations than any search in play may hold.
const char* const SEALED_ROOM =
    "..............................###\n"
    "S.............................#G#\n"
    "#################################\n";

TEST(SituationSetTest, KnowsEachKeyOnceAndKeepsHowItWasReached) {
  SituationSet set;
  const std::string longKey(300, 'x');
  EXPECT_TRUE(set.Add("start", SituationSet::NONE, Action::Left).IsNew);
  EXPECT_TRUE(set.Add(longKey, 0, Action::Clone).IsNew);
  // Enough keys to grow the table and fill a few blocks: none is lost on the way.
  for (int k = 0; k < 50'000; ++k)
    ASSERT_TRUE(set.Add("k" + std::to_string(k), 1, Action::Switch).IsNew);
  // Ids are handed out in order from 0, so the long key holds id 1 and "k49999" holds 2 + 49,999 =
  // 50,001. Adding the key again with another parent and press must return that id and leave the
  // first parent and press as they were.
  const SituationSet::Added again = set.Add(longKey, 7, Action::Right);
  EXPECT_FALSE(again.IsNew);
  EXPECT_EQ(again.Id, 1u);
  EXPECT_EQ(set.Key(1), longKey);
  EXPECT_EQ(set.Parent(1), 0u);
  EXPECT_EQ(set.Via(1), Action::Clone);
  EXPECT_EQ(set.Find("k49999"), 50'001u);
  EXPECT_EQ(set.Find("nowhere"), SituationSet::NONE);
  EXPECT_EQ(set.Size(), 50'002u);
}

TEST(SearchRunTest, AnsweredInSlicesItGivesTheSameAnswerAsAtOnce) {
  const auto catalogue = Stage::StageFileLoader::LoadCatalogue(
      std::filesystem::path(STACKSTEP_SOURCE_DIR) / "assets" / "stages" / "catalogue.toml");
  ASSERT_FALSE(catalogue.Stages.empty());
  // Stage ids start at 1, so the last stage's id equals the number of stages.
  const Board start =
      Board::Start(catalogue.Stages.back().Data, static_cast<int>(catalogue.Stages.size()));
  const BoardSearch::Result whole = BoardSearch::Solve(start);
  SearchRun run(start, {});
  // The call to Step that returns true does not pass through the increment, so the count starts at
  // 1 to include it.
  int slices = 1;
  while (!run.Step(500)) ++slices;
  EXPECT_GT(slices, 10);
  const BoardSearch::Result sliced = run.Result();
  ASSERT_TRUE(sliced.Solution);
  EXPECT_EQ(*sliced.Solution, *whole.Solution);
  EXPECT_EQ(sliced.States, whole.States);
}

TEST(SearchRunTest, SeenSituationsCostTheirKeyAndAFewBytesNotABoard) {
  // Explored whole: every situation seen, none left on the frontier.
  const Stage::StageData data = StageFromMap(SEALED_ROOM, 2);
  BoardSearch::Options options;
  options.MaxStates = 1'000'000;
  SearchRun run(Board::Start(data, 4), options);
  run.Finish();
  const BoardSearch::Result result = run.Result();
  ASSERT_FALSE(result.GaveUp);
  EXPECT_FALSE(result.Solution);
  // Costs that do not grow with the search are shared out over the situations in the divisions
  // below, so there must be enough of them for the average to mean something.
  ASSERT_GT(result.States, 500u);
  const std::size_t boardBytes = SearchRun::BoardBytes(Board::Start(data, 4));
  EXPECT_LT(run.Bytes() / result.States, 64u);
  EXPECT_LT(run.Bytes() / result.States, boardBytes / 4);
}

// In each case one limit is tight and the other far off, so that it is certain which one stops the
// search: 5,000 states with 1 GiB, or 10,000,000 states with 4 MiB.
struct BudgetCase {
  const char* name;
  std::size_t maxStates;
  std::size_t maxBytes;
  BoardSearch::Limit stopped;
};

class SearchRunBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(SearchRunBudgetTest, AStageTooLargeStopsAtTheFirstLimitAndClaimsNothing) {
  const BudgetCase& c = GetParam();
  const Stage::StageData data = StageFromMap(SEALED_ROOM, 40);
  BoardSearch::Options options;
  options.MaxStates = c.maxStates;
  options.MaxBytes = c.maxBytes;
  SearchRun run(Board::Start(data, 4), options);
  run.Finish();
  const BoardSearch::Result result = run.Result();
  EXPECT_TRUE(result.GaveUp);
  EXPECT_EQ(result.Stopped, c.stopped);
  EXPECT_FALSE(result.Solution);
  EXPECT_LE(result.States, c.maxStates);
  EXPECT_LE(result.PeakBytes, c.maxBytes);
  // IsDeadEnd may say true only on proof, and a search that gave up has none, although this room
  // cannot be cleared.
  EXPECT_FALSE(BoardSearch::IsDeadEnd(Board::Start(data, 4))) << "no proof either way";
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SearchRunBudgetTest,
    ::testing::Values(BudgetCase{"States", 5'000, 1u << 30, BoardSearch::Limit::States},
                      BudgetCase{"Memory", 10'000'000, 4u << 20, BoardSearch::Limit::Memory}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Game::Rules
