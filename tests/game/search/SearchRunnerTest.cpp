#include "game/search/SearchRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/editor/FigureJob.h"
#include "game/search/UndoCountJob.h"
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
  template <class T>
  bool RunUntilAnswered(const std::optional<T>& answer) {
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

TEST_P(SearchRunnerTest, ASearchReadsItsOwnCopyOfTheStage) {
  // The stage goes while the search is under way (a reload replaced it, the screen was left):
  // the search goes on on its own copy and answers for the stage it was asked about.
  auto data = std::make_unique<Stage::StageData>(StageFromMap(SEALED_ROOM, 40));
  SearchRunner runner;
  std::optional<BoardSearch::Result> answer;
  runner.Start(Board::Start(*data, 4), {}, [&](const BoardSearch::Result& r) { answer = r; });
  ASSERT_TRUE(runner.IsBusy());
  data.reset();
  ASSERT_TRUE(RunUntilAnswered(answer));
  EXPECT_TRUE(answer->GaveUp);

  // A par from a record freed at once is told and remembered for that record's content.
  const Stage::StageData walk = StageFromMap(WALK, 0);
  auto copy = std::make_unique<Stage::StageData>(walk);
  std::optional<int> par;
  runner.StartPar(*copy, 4, [&](int p) { par = p; });
  copy.reset();
  ASSERT_TRUE(RunUntilAnswered(par));
  EXPECT_EQ(*par, 4);
  EXPECT_EQ(BoardSearch::KnownPar(walk, 4), 4);
}

TEST_P(SearchRunnerTest, TheStuckCountIsTheUndosBackToAClearableBoard) {
  // Histories as the game keeps them, the board before each press, ending at the press that
  // got the player stuck.
  struct Case {
    const char* map;
    int clones;
    const char* presses;
    int undos;
  };
  const Case CASES[] = {
      // Into the pit with no clone to climb out on: the start was no better, only a retry.
      {"S..G\n#.##\n####\n", 0, "R", 0},
      // Two clones, one spent on nothing, then into the pit: the board before that step
      // can still be cleared.
      {"S..G\n#.##\n####\n", 2, "CR", 1},
      // Sealed in, with more clones than any search in play can see through: not known.
      {SEALED_ROOM, 40, "R", -1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::string(c.map) + " " + c.presses);
    const Stage::StageData data = StageFromMap(c.map, c.clones);
    std::vector<Board> history;
    Board board = Board::Start(data, 4);
    for (const char* press = c.presses; *press; ++press) {
      history.push_back(board);
      ASSERT_TRUE(board.Replay(std::string(1, *press)));
    }
    history.push_back(board);
    if (c.undos >= 0) {
      EXPECT_EQ(BoardSearch::UndosToClearable(history), c.undos);
    }
    SearchRunner runner;
    std::optional<int> undos;
    runner.Start(std::make_unique<UndoCountJob>(history, [&](int n) { undos = n; }));
    ASSERT_TRUE(RunUntilAnswered(undos));
    EXPECT_EQ(*undos, c.undos);
  }
}

TEST_P(SearchRunnerTest, TheEditorsFiguresComeForTheLatestStageOnly) {
  // A first stage too large to be done in the first slice, replaced by an edit.
  const Stage::StageData first = StageFromMap(SEALED_ROOM, 40);
  const Stage::StageData second = StageFromMap("S..G\n#.##\n####\n", 1);
  SearchRunner runner;
  std::optional<Editor::StageFigures::Report> report;
  int reports = 0;
  const auto told = [&](const Editor::StageFigures::Report& r) {
    report = r;
    ++reports;
  };
  runner.Start(std::make_unique<Editor::FigureJob>(first, 4, told));
  runner.Start(std::make_unique<Editor::FigureJob>(second, 4, told));
  ASSERT_TRUE(RunUntilAnswered(report));
  for (int frame = 0; frame < 30; ++frame) runtime.Step(1.0f / 60.0f);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(report->Par, 4);
  EXPECT_EQ(report->ShortestSolutions, 2u);
  EXPECT_FALSE(runner.IsBusy());
}

INSTANTIATE_TEST_SUITE_P(Modes, SearchRunnerTest,
                         ::testing::Values(SearchRunner::Mode::Slices, SearchRunner::Mode::Worker),
                         [](const auto& info) {
                           return info.param == SearchRunner::Mode::Slices ? "Slices" : "Worker";
                         });

}  // namespace
}  // namespace Game::Search
