// The editor's drawing: what keeps it from being a stage, how it resizes, and the stage file it
// becomes.
#include "game/editor/StageDraft.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/stage/StageFileLoader.h"

namespace {

using Game::Editor::StageDraft;

// EXPECT_TRUE is used because gtest's ASSERT macros return without a value and can't stand in a
// function that returns a draft. After a refused drawing the 3 by 2 blank lets the test run on
// instead of reading an empty optional.
StageDraft Draw(const std::vector<std::string>& rows, int cloneLimit) {
  auto draft = StageDraft::FromRows(rows, cloneLimit);
  EXPECT_TRUE(draft);
  return draft.value_or(StageDraft::Blank(3, 2, 0));
}

// A '*' counts as start and goal at once: "*.." has no problem, while "S.*" has a goal but one
// start too many. The ten-row drawing still gets through FromRows, and its size is reported only
// by Problems().
TEST(StageDraftTest, ProblemsNameWhatIsMissingOrTooMuch) {
  const struct {
    std::vector<std::string> rows;
    int cloneLimit;
    std::vector<std::string> problems;
  } CASES[] = {
      {{"S.G", "###"}, 0, {}},
      {{"*..", "###"}, 0, {}},
      {{"..G", "###"}, 0, {"no start"}},
      {{"S.S", "##G"}, 0, {"more than one start"}},
      {{"S.*", "###"}, 0, {"more than one start"}},
      {{"S..", "###"}, 0, {"no goal"}},
      {{"...", "..."}, 0, {"no start", "no goal"}},
      {{"S.G", "###"}, 8, {}},
      {{"S.G", "###", "...", "...", "...", "...", "...", "...", "...", "..."}, 1, {"too large"}},
  };
  for (const auto& c : CASES) {
    const StageDraft draft = Draw(c.rows, c.cloneLimit);
    std::vector<std::string> problems;
    for (const Game::Editor::EditorReason& problem : draft.Problems())
      problems.push_back(problem.English());
    EXPECT_EQ(problems, c.problems) << c.rows[0];
    // A draft turns into stage data exactly when its problem list is empty.
    EXPECT_EQ(draft.ToStageData().has_value(), c.problems.empty()) << c.rows[0];
  }
}

TEST(StageDraftTest, ResizingKeepsTheFloorAndTheLeftEdgeWhereTheyAre) {
  StageDraft draft = Draw({"S.G", "###"}, 1);
  draft.Resize(5, 3);
  // The new row is added on top and the new columns on the right, so the old cells keep their
  // distance from the floor and the left edge.
  EXPECT_EQ(draft.MapRows(), (std::vector<std::string>{".....", "S.G..", "###.."}));
  draft.Resize(2, 1);  // clamped to the smallest grid
  EXPECT_EQ(draft.MapRows(), (std::vector<std::string>{"S.G", "###"}));
  draft.Resize(99, 99);
  EXPECT_EQ(draft.Columns(), StageDraft::MAX_COLUMNS);
  EXPECT_EQ(draft.Rows(), StageDraft::MAX_ROWS);
  // The bottom row still begins with the old floor after growing to the limits.
  EXPECT_EQ(draft.MapRows().back().substr(0, 3), "###");
}

TEST(StageDraftTest, ItsStageFileLoadsBackAsTheSameStageWithItsSolution) {
  const StageDraft draft = Draw({"....G", "...##", "S..##", "#####"}, 2);
  const auto loaded =
      Game::Stage::StageFileLoader::ParseStage(draft.ToStageText("RRCCRR"), "draft.toml");
  // The streamed text is evaluated only when the assertion fails, so Errors.front() isn't called
  // on a successful load.
  ASSERT_TRUE(loaded.Ok()) << loaded.Errors.front().Message();
  EXPECT_EQ(loaded.Stage->Solution, "RRCCRR");
  EXPECT_EQ(StageDraft::FromStageData(loaded.Stage->Data), draft);
  // Unknown glyphs and ragged rows are no drawing at all.
  EXPECT_FALSE(StageDraft::FromRows({"S.?", "###"}, 0));
  EXPECT_FALSE(StageDraft::FromRows({"S.G", "##"}, 0));
}

}  // namespace
