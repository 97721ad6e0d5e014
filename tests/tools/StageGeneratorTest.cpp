/*
 * Runs the stage generator on tiny searches and checks its drafts by independent means. Each draft
 * is turned into text, parsed by the game's loader and replayed on a board, so the report is not
 * taken at its word. Further tests cover repeatability from a seed, the refusal of bad options,
 * and the order in which Measure ranks two known maps.
 */
#include "tools/stages/StageGenerator.h"

#include <gtest/gtest.h>

#include <string>

#include "game/rules/Board.h"
#include "game/stage/StageFileLoader.h"

namespace StageTools {
namespace {

// Small enough to search quickly while leaving room for a clone. The tests below rely on the 5 by
// 3 size and on the minimum par of 3; only the seed varies.
StageGenerator::Options Tiny(std::uint32_t seed) {
  StageGenerator::Options options;
  options.Seed = seed;
  options.Width = 5;
  options.Height = 3;
  options.CloneLimit = 1;
  options.Iterations = 150;
  options.Keep = 3;
  options.MinPar = 3;
  return options;
}

TEST(StageGeneratorTest, ATinySearchWritesClearableDraftsWithinTheLimitsAndRepeats) {
  std::string error;
  const auto drafts = StageGenerator::Generate(Tiny(7), error);
  ASSERT_TRUE(drafts.has_value()) << error;
  ASSERT_FALSE(drafts->empty());
  // Starts far above the scores, so the first draft passes and each later one is held against its
  // predecessor.
  double previous = 1e9;
  for (const StageGenerator::Draft& draft : *drafts) {
    const std::string text = StageGenerator::DraftText(draft);
    SCOPED_TRACE(text);
    EXPECT_LE(draft.Score, previous) << "best first";
    previous = draft.Score;
    EXPECT_GE(draft.Report.Par, 3);
    // The draft file loads once framed, and its recorded solution clears it.
    const auto loaded = Game::Stage::StageFileLoader::ParseStage(
        text + "camera_offset = [0, 0]\ncamera_size_offset = 0\n", "draft.toml");
    ASSERT_TRUE(loaded.Ok()) << loaded.Errors.front().Message();
    const Game::Stage::StageData& data = loaded.Stage->Data;
    EXPECT_EQ(data.Size.x, 5);
    EXPECT_EQ(data.Size.y, 3);
    EXPECT_EQ(loaded.Stage->Solution, draft.Report.Solution);
    // Stage 4 has the switch button, so a solution containing an S can be replayed.
    Game::Rules::Board board = Game::Rules::Board::Start(data, 4);
    EXPECT_TRUE(board.Replay(draft.Report.Solution) && board.IsCleared());
  }
  const auto again = StageGenerator::Generate(Tiny(7), error);
  ASSERT_TRUE(again.has_value());
  ASSERT_EQ(again->size(), drafts->size());
  for (std::size_t i = 0; i < drafts->size(); ++i)
    EXPECT_EQ((*again)[i].Map, (*drafts)[i].Map) << "the same seed finds the same drafts";
}

TEST(StageGeneratorTest, RefusesSizesBeyondTheValidatorsLimitsAndAMapThatIsNoStage) {
  std::string error;
  StageGenerator::Options wide = Tiny(1);
  wide.Width = 10;
  EXPECT_FALSE(StageGenerator::Generate(wide, error).has_value());
  StageGenerator::Options tall = Tiny(1);
  // Seven rows and four clones add up to 11, one more than the 10 that the error message names.
  tall.Height = 7;
  tall.CloneLimit = 4;
  EXPECT_FALSE(StageGenerator::Generate(tall, error).has_value());
  EXPECT_NE(error.find("at most 10"), std::string::npos);
  StageGenerator::Options stuck = Tiny(1);
  // The wall stands between start and goal at the character's own height, and without a clone
  // there is nothing to climb on.
  stuck.From = {"S.#G", "####"};
  stuck.CloneLimit = 0;
  EXPECT_FALSE(StageGenerator::Generate(stuck, error).has_value());
  EXPECT_NE(error.find("cannot be cleared"), std::string::npos);
}

TEST(StageGeneratorTest, TheScoreAsksForAPlanRatherThanAWalk) {
  const auto walk = StageGenerator::Measure({"S.....G", "#######"}, 0, Tiny(1));
  // Both maps take six presses, RRRRRR for the first and CRLLLL for the second, so the higher
  // score cannot come from length. The second needs a clone and a turn back from the ledge to
  // split the pair.
  const auto plan = StageGenerator::Measure({".....#.", "GG..S..", "#######"}, 1, Tiny(1));
  ASSERT_TRUE(walk && plan);
  EXPECT_GT(plan->Score, walk->Score);
  // A map that cannot be cleared gets no score at all, rather than a low one.
  EXPECT_FALSE(StageGenerator::Measure({"S.#G", "####"}, 0, Tiny(1)).has_value());
}

}  // namespace
}  // namespace StageTools
