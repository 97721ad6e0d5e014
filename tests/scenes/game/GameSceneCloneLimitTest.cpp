// The clone-limit row as the game scene lays it out: one icon per clone left, side by side,
// centred over the pad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "game/game_manager/GameStateHandler.h"
#include "scenes/game/CloneLimitDisplay.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

const std::string THREE_CLONES = InlineStage::WithClones(3, R"(
.....
.....
S...G
#####
)");

// Reads the row from the live scene, so a StartGame() must come before its helpers are used.
class GameSceneCloneLimitTest : public GameSceneFixture {
 protected:
  static Engine::SceneObject& Row() {
    return *Engine::World::Current().FindObject("CloneLimitCanvas")->FindChild("CloneLimitRow");
  }
  /// The x of every shown icon, left to right.
  static std::vector<float> IconXs() {
    // Inactive icons are skipped because a used clone's icon is hidden but stays a child of the
    // row. The order is that of the children, which the tests expect to run left to right.
    std::vector<float> xs;
    for (Engine::Transform* child : Row().GetTransform().Children())
      if (child->Object().ActiveSelf())
        xs.push_back(child->Object().GetComponent<Engine::RectTransform>()->AnchoredPosition().x);
    return xs;
  }
};

TEST_F(GameSceneCloneLimitTest, TheRowShowsTheClonesLeftSideBySide) {
  UseStage(ParseStage(THREE_CLONES));
  StartGame();
  // Distance between the centres of two neighbouring icons: one icon plus one gap.
  const float step = Scenes::CloneLimitDisplay::ICON_SIZE + Scenes::CloneLimitDisplay::ICON_GAP;
  // The row is centred on 0: three icons stand at -step, 0 and step, and two at half a step to
  // either side, so the remaining icons move whenever one is hidden.
  EXPECT_EQ(IconXs(), (std::vector<float>{-step, 0.0f, step}));
  EXPECT_EQ(Row().GetComponent<Engine::GroupFader>()->Alpha, 1.0f);

  Press("clone");
  EXPECT_EQ(IconXs(), (std::vector<float>{-step / 2, step / 2}));
  Press("clone");
  Press("clone");
  EXPECT_TRUE(IconXs().empty());
  EXPECT_EQ(Row().GetTransform().Children().size(), 3u) << "hidden, not destroyed";
}

TEST_F(GameSceneCloneLimitTest, ARetryHidesTheRowAndTheReloadBringsEveryCloneBack) {
  UseStage(ParseStage(THREE_CLONES));
  StartGame();
  // Two clones are used first, leaving one icon, so the three icons at the end can only come from
  // the reload.
  Press("clone");
  Press("clone");
  ASSERT_EQ(IconXs().size(), 1u);
  Press("retry");
  // Checked a few frames after the press, while the retry is still under way; the alpha must be
  // back at 1 once Play has returned.
  EXPECT_EQ(Row().GetComponent<Engine::GroupFader>()->Alpha, 0.0f);
  using Game::GameManager::GameStateHandler;
  ASSERT_TRUE(
      RunUntil([] { return GameStateHandler::Current() == GameStateHandler::GameState::Play; }));
  Run(0.1f);
  EXPECT_EQ(IconXs().size(), 3u);
  EXPECT_EQ(Row().GetComponent<Engine::GroupFader>()->Alpha, 1.0f);
}

}  // namespace
}  // namespace StackstepTests
