// Quick players on the real game screen: presses made while a move still plays out wait in order
// and are taken one after the other as each move ends, so no step is lost; up to three wait, and
// one more is refused with the refusal's sound and no click, so every click heard is a step taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Engine::Key;

const std::string FLOOR_STAGE = InlineStage::WithClones(0, R"(
......G
...S...
#######
)");

struct QuickCase {
  const char* name;
  std::vector<Key> keys;
  /// Seconds between two presses.
  float apart;
  const char* row;
  int clicks;
  /// Presses refused because three were waiting.
  int refused = 0;
};

class QuickPressTest : public GameSceneFixture, public ::testing::WithParamInterface<QuickCase> {
 protected:
  void SetUp() override {
    UseStage(ParseStage(FLOOR_STAGE));
    StartGame();
    TakeSounds(true);
  }
  static int Count(const std::vector<std::string>& sounds, const char* name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
  }
};

TEST_P(QuickPressTest, NoStepIsLostAndEveryClickIsAStep) {
  const QuickCase& c = GetParam();
  for (Key key : c.keys) HitKey(key, static_cast<int>(c.apart / STEP + 0.5f) - 1);
  Run(1.5f);
  EXPECT_EQ(Bottom(2)[0], c.row);
  const std::vector<std::string> sounds = TakeSounds(true);
  EXPECT_EQ(Count(sounds, "buttonDown"), c.clicks);
  EXPECT_EQ(Count(sounds, "buttonUp"), c.clicks);
  EXPECT_EQ(Count(sounds, "move"), c.clicks);
  EXPECT_EQ(Count(sounds, "cantClone"), c.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, QuickPressTest,
    ::testing::Values(
        QuickCase{"TwoRightsATenthApartMakeTwoMoves", {Key::Right, Key::Right}, 0.1f, ".....O.", 2},
        QuickCase{"RightThenLeftComeBack", {Key::Right, Key::A}, 0.1f, "...O...", 2},
        QuickCase{"ThreeRightsATenthApartMakeThreeMoves",
                  {Key::Right, Key::Right, Key::Right},
                  0.1f,
                  "......O",
                  3},
        QuickCase{"QuickPressesPlayInTheOrderPressed",
                  {Key::Right, Key::Left, Key::D},
                  0.05f,
                  "....O..",
                  3},
        QuickCase{"AFourthWaitingPressIsRefused",
                  {Key::Right, Key::Left, Key::Right, Key::Left, Key::Right},
                  0.02f,
                  "...O...",
                  4,
                  1},
        QuickCase{
            "SpacedOutPressesAllCount", {Key::Left, Key::Left, Key::Left}, 0.5f, "O......", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The only character walks off the edge; what was pressed while it went is kept for a board
// that no longer has an owner or any stage to play it on.
const std::string EDGE_STAGE = InlineStage::WithClones(2, R"(
.....G
S.....
.#####
)");

class KeptPressTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    UseStage(ParseStage(EDGE_STAGE));
    StartGame();
    TakeSounds(true);
  }
};

TEST_F(KeptPressTest, AKeptCloneMeetsTheButtonTheFallOutTurnedOffAndIsDropped) {
  HitKey(Key::Left, 5);
  HitKey(Key::Up);
  Run(1.5f);
  EXPECT_EQ(Bottom(2), (std::vector<std::string>{"......", ".#####"}));
  EXPECT_EQ(PadEnabled().substr(2, 1), "-");
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "clone"), 0);
  EXPECT_TRUE(TraceArgs("error").empty());
}

TEST_F(KeptPressTest, AKeptPressDoesNotCarryOverARetryIntoTheRebuiltStage) {
  HitKey(Key::Right, 5);
  HitKey(Key::Right, 2);
  Press("retry");
  // The rebuild runs its walls, goals and player in before play resumes.
  Run(3.0f);
  ASSERT_EQ(TraceArgs("state").back(), "Play");
  EXPECT_EQ(Bottom(2)[0], "O.....");
  EXPECT_TRUE(TraceArgs("error").empty());
}

}  // namespace
}  // namespace StackstepTests
