// The settings window's language, motion and key rows on the real game screen: each is reached by
// a press (touch, a key through the focus, a script alike), its choice is kept in the store, and a
// key bound in the list plays the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/access/AccessSettings.h"
#include "common/input/KeyLayout.h"
#include "engine/core/Objects.h"
#include "engine/input/InputBindings.h"
#include "engine/text/Localization.h"
#include "engine/ui/UiText.h"
#include "screens/settings/KeyListController.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Common::Access::AccessSettings;
using Common::Input::KeyLayout;
using Rows = std::vector<std::string>;

const std::string SMALL_STAGE = InlineStage::WithClones(1, R"(
.....G
S.....
######
)");

class AccessRowsTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    UseStage(ParseStage(SMALL_STAGE));
    StartGame();
    Press("settings");
    Run(0.5f);
  }
  static Settings::KeyListController& Keys() {
    return *Engine::FindComponent<Settings::KeyListController>();
  }
};

TEST_F(AccessRowsTest, TheLanguageAndMotionButtonsStepTheSettingAndKeepIt) {
  Press("language");
  EXPECT_EQ(Engine::Localization::Language(), "ja");
  EXPECT_NE(StoreFileText().find("LANGUAGE = \"ja\""), std::string::npos);
  Press("language");
  EXPECT_EQ(Engine::Localization::Language(), "en");

  Press("motion");
  EXPECT_TRUE(AccessSettings::ReducedMotion());
  EXPECT_NE(StoreFileText().find("REDUCED_MOTION_BOOL = 1"), std::string::npos);
  Press("motion");
  EXPECT_FALSE(AccessSettings::ReducedMotion());
}

TEST_F(AccessRowsTest, AKeyBoundInTheListPlaysTheStageAndATakenOneIsRefusedWithAMessage) {
  Press("keys");
  Press("key clone");
  HitKey(Engine::Key::Z);
  EXPECT_EQ(KeyLayout::KeysOf("clone"),
            (std::vector<Engine::Key>{Engine::Key::Up, Engine::Key::W, Engine::Key::Space}));
  EXPECT_EQ(Keys().message->GetText(), "Z is already used for UNDO");
  EXPECT_TRUE(Keys().Waiting().empty());

  Press("key right");
  EXPECT_EQ(Keys().message->GetText(), "Press a key for RIGHT");
  HitKey(Engine::Key::L);
  EXPECT_EQ(KeyLayout::KeysOf("right"), std::vector<Engine::Key>{Engine::Key::L});
  EXPECT_NE(StoreFileText().find("right=l"), std::string::npos);

  Press("close");
  Press("close");
  Run(0.5f);
  HitKey(Engine::Key::Right);
  Run(0.5f);
  EXPECT_EQ(Bottom(2), (Rows{"O.....", "######"})) << "the arrow is no longer right's";
  HitKey(Engine::Key::L);
  Run(0.5f);
  EXPECT_EQ(Bottom(2), (Rows{".O....", "######"}));

  // Reset brings the arrow back.
  Press("settings");
  Run(0.5f);
  Press("keys");
  Press("reset");
  EXPECT_EQ(KeyLayout::KeysOf("right"),
            (std::vector<Engine::Key>{Engine::Key::Right, Engine::Key::D}));
}

// The list's message names actions; a change of language while it shows rewords all of it,
// the action's name too, and back again.
TEST_F(AccessRowsTest, TheListsMessageFollowsAChangeOfLanguage) {
  struct Case {
    const char* row;
    Engine::Key key;
    const char* english;
    const char* japanese;
  };
  Press("keys");
  for (const Case& c : {Case{"key right", Engine::Key::Unknown, "Press a key for RIGHT",
                             "「右へ」のキーを押してください"},
                        Case{"key clone", Engine::Key::Z, "Z is already used for UNDO",
                             "Z は「戻す」で使われています"},
                        Case{"key right", Engine::Key::L, "RIGHT: L", "右へ：L"}}) {
    Press(c.row);
    if (c.key != Engine::Key::Unknown) HitKey(c.key);
    EXPECT_EQ(Keys().message->GetText(), c.english);
    ASSERT_TRUE(Engine::Localization::SetLanguage("ja"));
    EXPECT_EQ(Keys().message->GetText(), c.japanese);
    ASSERT_TRUE(Engine::Localization::SetLanguage("en"));
    EXPECT_EQ(Keys().message->GetText(), c.english);
    if (!Keys().Waiting().empty()) Press("close");
  }
}

TEST_F(AccessRowsTest, EscapeWhileWaitingStopsTheWaitingThenShutsTheList) {
  Press("keys");
  Press("key undo");
  Engine::Ref<Settings::KeyListController> list = &Keys();
  ASSERT_EQ(list->Waiting(), "undo");
  HitKey(Engine::Key::Escape);
  ASSERT_TRUE(list.alive());
  EXPECT_TRUE(list->Waiting().empty());
  EXPECT_TRUE(list->Object().ActiveInHierarchy()) << "the list stays open";
  EXPECT_EQ(KeyLayout::KeysOf("undo"), (std::vector<Engine::Key>{Engine::Key::Z, Engine::Key::U}));
  HitKey(Engine::Key::Escape);
  EXPECT_FALSE(list->Object().ActiveSelf()) << "a second Escape shuts the list";
}

}  // namespace
}  // namespace StackstepTests
