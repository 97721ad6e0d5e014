/*
 * Checks the row of icons that shows how many clones are left. The tests drive it from outside
 * through the clone count, the skin manager and the game state events, and read back the icons and
 * the alpha of the whole row. Icons are pooled: a falling count hides them, a rising one shows
 * them again before new ones are made. To make pictures comparable, every skin's thumbnail carries
 * its index in its name, and the helpers turn the row into a short string.
 */
#include "game/ui/CloneLimitViewer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/render/Sprite.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/player/owner/OwnerManager.h"
#include "game/player/skin/SkinManager.h"
#include "game/ui/CloneLimitImageController.h"
#include "tests/game/player/PlayWorld.h"

namespace {

using Game::GameManager::GameStateHandler;
using Game::Player::Owner::OwnerManager;
using Game::UI::CloneLimitImageController;
using Game::UI::CloneLimitViewer;

// A row under a bare object, with an icon template of one image.
Engine::Template RowTemplate() {
  // Wires by hand the fields the viewer works with: the fader for the whole row and the template
  // from which it makes its icons.
  return {"Row", [](Engine::SceneObject& root) {
            auto& group = root.AddComponent<Engine::GroupFader>();
            auto& viewer = root.AddComponent<CloneLimitViewer>();
            viewer.canvasGroup = &group;
            viewer.cloneLimitItemTemplate = {
                "Icon", [](Engine::SceneObject& icon) {
                  icon.AddComponent<Engine::RectTransform>();
                  auto& image = icon.AddComponent<Engine::UiImage>();
                  icon.AddComponent<CloneLimitImageController>().image = &image;
                }};
          }};
}

class CloneLimitViewerTest : public StackstepTests::PlayWorld {
 protected:
  CloneLimitViewerTest() {
    for (std::size_t i = 0; i < thumbnails.size(); ++i) {
      // The index is put last in the name because the helpers read only the last character. This
      // holds for indices of one digit.
      thumbnails[i].name = "clone_thumb_" + std::to_string(i);
      skins.SkinDataList[i].CloneThumbnail = &thumbnails[i];
    }
  }

  CloneLimitViewer& CreateRow() {
    // The services must exist before the row, which subscribes to the count and the skin while it
    // is being created.
    CreateServices();
    row = &Engine::Instantiate(RowTemplate());
    return *row->GetComponent<CloneLimitViewer>();
  }
  /// One letter per icon ever made, in row order: its skin's index, or "-" when hidden.
  std::string Icons() const {
    std::string out;
    for (Engine::Transform* child : row->GetTransform().Children()) {
      const auto* image = child->Object().GetComponent<Engine::UiImage>();
      // A hidden icon becomes "-" before its picture is looked at, so "0--" means one icon shown
      // and two kept in the pool.
      if (!child->Object().ActiveSelf()) {
        out += '-';
        continue;
      }
      const std::string& name = image->GetSprite()->name;
      out += name.back();
    }
    return out;
  }
  /// The pictures of every icon, hidden ones included.
  std::string Pictures() const {
    // Reads the name of every icon's sprite without a null check, so it needs a skin to be
    // present.
    std::string out;
    for (Engine::Transform* child : row->GetTransform().Children())
      out += child->Object().GetComponent<Engine::UiImage>()->GetSprite()->name.back();
    return out;
  }
  float Alpha() const { return row->GetComponent<Engine::GroupFader>()->Alpha; }

  std::array<Engine::Sprite, 3> thumbnails{};
  Engine::SceneObject* row = nullptr;
};

TEST_F(CloneLimitViewerTest, TheRowShowsThePresentCountWhenItIsCreated) {
  // Set before the row exists, so the row must take over the present value and not wait for the
  // next change.
  OwnerManager::LeftCloneNum().SetValue(2);
  CreateRow();
  EXPECT_EQ(Icons(), "00");
}

// Each step sets the count; the row shows that many icons, reusing the ones it has made.
struct CountCase {
  const char* name;
  // Applied in order to a single row; only the state after the last one is compared.
  std::vector<int> counts;
  const char* icons;
};

class CloneLimitCountTest : public CloneLimitViewerTest,
                            public ::testing::WithParamInterface<CountCase> {};

TEST_P(CloneLimitCountTest, IconsFollowTheCountAndArePooled) {
  CreateRow();
  for (int count : GetParam().counts) OwnerManager::LeftCloneNum().SetValue(count);
  EXPECT_EQ(Icons(), GetParam().icons);
}

// The length of the expected string shows the pooling. With {2, 0, 4} two icons are made, hidden
// and shown again, and two more are added: "0000", where making new ones each time would leave
// six.
INSTANTIATE_TEST_SUITE_P(
    Counts, CloneLimitCountTest,
    ::testing::Values(CountCase{"Zero", {0}, ""}, CountCase{"Negative", {-2}, ""},
                      CountCase{"Three", {3}, "000"},
                      CountCase{"FallingHidesTheLastOnes", {3, 2, 1}, "0--"},
                      CountCase{"RisingAgainReusesThem", {3, 1, 2}, "00-"},
                      CountCase{"RisingPastTheMostMakesOnlyTheMissing", {2, 0, 4}, "0000"},
                      CountCase{"NegativeAfterSomeHidesAll", {2, -1}, "--"}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST_F(CloneLimitViewerTest, ASkinChangeRepaintsEveryIconHiddenOnesIncluded) {
  CreateRow();
  OwnerManager::LeftCloneNum().SetValue(3);
  OwnerManager::LeftCloneNum().SetValue(1);
  skinManager->NextReleasedSkin();
  EXPECT_EQ(Icons(), "1--");
  // The two hidden icons must have the new picture already, or they would come back in the old
  // skin when the count rises.
  EXPECT_EQ(Pictures(), "111");
  // Needs the shown icon, the two hidden ones and one made only now, after the skin change.
  OwnerManager::LeftCloneNum().SetValue(4);
  EXPECT_EQ(Icons(), "1111") << "an icon made later takes the skin of its time";
}

TEST_F(CloneLimitViewerTest, WithoutASkinTheIconsShowNothingRatherThanABlock) {
  CreateRow();
  Game::Player::Skin::SkinManager::ResetForTests();
  // The row still listens to the old observable: build a fresh one against the empty skin.
  Engine::Destroy(*row);
  // Destruction takes effect with the step, so the old row is gone before its successor is made.
  Step();
  // Built directly, because CreateRow would create the services again and with them a skin.
  row = &Engine::Instantiate(RowTemplate());
  OwnerManager::LeftCloneNum().SetValue(2);
  for (Engine::Transform* child : row->GetTransform().Children()) {
    const auto* image = child->Object().GetComponent<Engine::UiImage>();
    EXPECT_EQ(image->GetSprite(), nullptr);
    // The image is switched off as well, since an enabled one without a sprite would draw a plain
    // block.
    EXPECT_FALSE(image->Enabled());
  }
}

TEST_F(CloneLimitViewerTest, EachInitializationKeepsTheRowClearFor07sThenFadesItIn) {
  CreateRow();
  GameStateHandler::OnInitialize(nullptr);
  // The checks fall at 0.65, 0.85 and 1.05 s: before the 0.7 s are over, during the fade and after
  // its end.
  Wait(0.65f);
  EXPECT_EQ(Alpha(), 0.0f);
  Wait(0.2f);
  EXPECT_GT(Alpha(), 0.0f);
  EXPECT_LT(Alpha(), 1.0f);
  Wait(0.2f);
  EXPECT_EQ(Alpha(), 1.0f);

  // Play comes between the two, so the second initialization is again a change of state.
  GameStateHandler::OnPlay();
  GameStateHandler::OnInitialize(nullptr);
  EXPECT_EQ(Alpha(), 0.0f) << "a second initialization hides the row again at once";
}

TEST_F(CloneLimitViewerTest, AClearOrARetryHidesTheRowAtOnceAndLeavesTheIcons) {
  CreateRow();
  OwnerManager::LeftCloneNum().SetValue(2);
  // Set by hand to save the wait for the fade, and again before the retry, because the clear has
  // already brought it to 0.
  row->GetComponent<Engine::GroupFader>()->Alpha = 1.0f;
  GameStateHandler::OnClear(0);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(Icons(), "00");

  row->GetComponent<Engine::GroupFader>()->Alpha = 1.0f;
  GameStateHandler::OnRetry();
  EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(CloneLimitViewerTest, AFadeInStillWaitingIsNotCancelledByARetry) {
  CreateRow();
  GameStateHandler::OnInitialize(nullptr);
  Wait(0.3f);
  GameStateHandler::OnRetry();
  EXPECT_EQ(Alpha(), 0.0f);
  // Now 1.1 s after the initialization, when its fade has ended although the retry came at 0.3 s.
  Wait(0.8f);
  EXPECT_EQ(Alpha(), 1.0f);
}

}  // namespace
