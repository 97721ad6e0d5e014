#include "game/search/SearchRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/game/stage/InlineStage.h"

namespace Game::Search {
namespace {

using Rules::Board;
using Rules::BoardSearch;

constexpr auto StageFromMap = &StackstepTests::InlineStage::FromMap;

const char* const WALK = "S...G\n#####\n";
// Sealed in: nothing clears it, and with forty clones no search in play sees all of it.
const char* const SEALED_ROOM =
    "..............................###\n"
    "S.............................#G#\n"
    "#################################\n";

class SearchRunnerTest : public ::testing::TestWithParam<SearchRunner::Mode> {
 protected:
  void SetUp() override { SearchRunner::SetMode(GetParam()); }
  void TearDown() override { SearchRunner::SetMode(SearchRunner::Mode::Slices); }

  // Frames until `answer` holds one, a worker given the time it needs; false after many.
  bool RunUntilAnswered(const std::optional<BoardSearch::Result>& answer) {
    for (int frame = 0; frame < 20'000 && !answer; ++frame) {
      runtime.Step(1.0f / 60.0f);
      if (GetParam() == SearchRunner::Mode::Worker)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer.has_value();
  }

  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>()};
};

TEST_P(SearchRunnerTest, ASmallSearchAnswersBeforeStartReturns) {
  const Stage::StageData data = StageFromMap(WALK, 0);
  SearchRunner runner;
  std::optional<BoardSearch::Result> answer;
  runner.Start(Board::Start(data, 4), {}, [&](const BoardSearch::Result& r) { answer = r; });
  ASSERT_TRUE(answer);
  EXPECT_FALSE(runner.IsBusy());
  ASSERT_TRUE(answer->Solution);
  EXPECT_EQ(answer->Solution->size(), 4u);
}

TEST_P(SearchRunnerTest, ALargeSearchAnswersInALaterFrameAndGivesUp) {
  const Stage::StageData data = StageFromMap(SEALED_ROOM, 40);
  SearchRunner runner;
  std::optional<BoardSearch::Result> answer;
  std::thread::id answeredOn;
  runner.Start(Board::Start(data, 4), {}, [&](const BoardSearch::Result& r) {
    answer = r;
    answeredOn = std::this_thread::get_id();
  });
  EXPECT_FALSE(answer) << "no frame waits for it";
  EXPECT_TRUE(runner.IsBusy());
  ASSERT_TRUE(RunUntilAnswered(answer));
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  EXPECT_TRUE(answer->GaveUp);
  EXPECT_NE(answer->Stopped, BoardSearch::Limit::None);
  EXPECT_FALSE(answer->Solution);
  EXPECT_LE(answer->PeakBytes, BoardSearch::MAX_BYTES);
}

TEST_P(SearchRunnerTest, ANewSearchOrACancelDropsTheOneInProgressUnanswered) {
  const Stage::StageData large = StageFromMap(SEALED_ROOM, 40);
  const Stage::StageData small = StageFromMap(WALK, 0);
  SearchRunner runner;
  int dropped = 0;
  runner.Start(Board::Start(large, 4), {}, [&](const BoardSearch::Result&) { ++dropped; });
  std::optional<BoardSearch::Result> answer;
  runner.Start(Board::Start(small, 4), {}, [&](const BoardSearch::Result& r) { answer = r; });
  ASSERT_TRUE(answer);
  runner.Start(Board::Start(large, 4), {}, [&](const BoardSearch::Result&) { ++dropped; });
  runner.Cancel();
  EXPECT_FALSE(runner.IsBusy());
  for (int frame = 0; frame < 30; ++frame) runtime.Step(1.0f / 60.0f);
  EXPECT_EQ(dropped, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SearchRunnerTest,
                         ::testing::Values(SearchRunner::Mode::Slices, SearchRunner::Mode::Worker),
                         [](const auto& info) {
                           return info.param == SearchRunner::Mode::Slices ? "Slices" : "Worker";
                         });

}  // namespace
}  // namespace Game::Search
