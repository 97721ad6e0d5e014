// The settings window's language, motion, size and key rows on the real game screen: each is
// reached by a press (touch, a key through the focus, a script alike), its choice is kept in the
// store, and a key bound in the list plays the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "common/MenuFocus.h"
#include "common/access/AccessSettings.h"
#include "common/input/KeyLayout.h"
#include "engine/core/Objects.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Screen.h"
#include "engine/text/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "scenes/game/GameHud.h"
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
  // The entry a shown focus frames, or null.
  static const Engine::SceneObject* Focused() {
    for (const Common::MenuFocus* focus :
         Engine::World::Current().FindComponents<Common::MenuFocus>())
      if (const Engine::SceneObject* at = focus->Focused()) return at;
    return nullptr;
  }
  static const Engine::ScrollArea* AreaOf(const Engine::SceneObject& object) {
    for (const Engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
      if (const auto* area = t->Object().GetComponent<Engine::ScrollArea>()) return area;
    return nullptr;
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

// The size's button names the size it stands at, goes round the three, keeps each, and the pad
// under the window follows at once: its pictures grow, its buttons never shrink (the row fills the
// screen's width already at 100%).
TEST_F(AccessRowsTest, TheSizeButtonStepsRoundTheSizesShowsItAndTheHudFollowsAtOnce) {
  const auto value = [] {
    const Engine::SceneObject* face =
        Engine::InputBindings::Resolve("size")->FindChild("Face/Caption");
    return face ? face->GetComponent<Engine::UiText>()->GetText() : std::string("-");
  };
  const auto width = [](const char* path) {
    const Engine::SceneObject& button = PadButton("left").Object();
    const Engine::SceneObject* part = *path ? button.FindChild(path) : &button;
    return part->GetComponent<Engine::RectTransform>()->LayoutRect().width;
  };
  EXPECT_EQ(value(), "100%");
  float button = width("");
  float picture = width("Face");
  for (const int percent : {125, 150}) {
    Press("size");
    EXPECT_EQ(AccessSettings::UiSize(), percent);
    EXPECT_EQ(value(), std::to_string(percent) + "%");
    EXPECT_NE(StoreFileText().find("UI_SIZE = " + std::to_string(percent)), std::string::npos);
    EXPECT_GE(width(""), button) << percent;
    EXPECT_GT(width("Face"), picture) << percent;
    button = width("");
    picture = width("Face");
  }
  Press("size");
  EXPECT_EQ(AccessSettings::UiSize(), 100);
  EXPECT_EQ(value(), "100%");
  EXPECT_FLOAT_EQ(width(""), Scenes::GameHud::PAD_BUTTON_SIZE) << "back as it was";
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

namespace StackstepTests {
namespace {

// At 150% the window's rows and the key list's do not all fit: each focus move, down to the end
// and back up, brings the entry it lands on wholly into the view, and every entry is reached.
TEST_F(AccessRowsTest, AtTheLargestSizeEachFocusMoveScrollsItsRowIntoViewAndReachesEveryRow) {
  struct Case {
    const char* story;
    std::vector<const char*> opens;  // presses at 100%, before the size changes
    Rows entries;                    // top to bottom
    // Whether the change of size scrolls the first entry away (the settings window keeps its
    // size button in view), so that the frame waits for a press to bring it back.
    bool waits;
  };
  const Case cases[] = {
      {"the settings window",
       {},
       {"SkinButton", "VolumeButton", "MusicSlider", "EffectsSlider", "LanguageButton",
        "MotionButton", "SizeButton", "KeysButton", "SelectButton", "CloseButton"},
       true},
      {"the key list",
       {"settings", "keys"},
       {"KeyRow left", "KeyRow right", "KeyRow clone", "KeyRow switch", "KeyRow undo",
        "KeyRow hint", "KeyRow retry", "KeyRow settings", "KeyRow select", "ResetButton",
        "CloseButton"},
       false},
  };
  constexpr float SLACK = 0.5f;
  for (const Case& c : cases) {
    AccessSettings::SetUiSize(100);
    for (const char* action : c.opens) Press(action, 30);
    AccessSettings::SetUiSize(150);
    Run(0.2f);
    if (c.waits) {
      // A press brings the frame back where it was, wholly in view, without a move.
      EXPECT_EQ(Focused(), nullptr) << c.story;
      HitKey(Engine::Key::Down);
    }
    ASSERT_NE(Focused(), nullptr) << c.story;
    EXPECT_EQ(Focused()->Name(), c.entries.front()) << c.story;
    // Some entries are out of view.
    int hidden = 0;
    for (const Engine::RectTransform* rect :
         Engine::World::Current().FindComponents<Engine::RectTransform>()) {
      const Engine::SceneObject& object = rect->Object();
      const Engine::ScrollArea* area = AreaOf(object);
      if (area && object.ActiveInHierarchy() &&
          std::find(c.entries.begin(), c.entries.end(), object.Name()) != c.entries.end() &&
          !area->Shows(*rect))
        ++hidden;
    }
    EXPECT_GT(hidden, 0) << c.story << ": everything fits, nothing to scroll";

    Rows down;
    Rows up;
    for (int pass = 0; pass < 2; ++pass) {
      Rows& seen = pass == 0 ? down : up;
      for (std::size_t step = 0; step <= c.entries.size(); ++step) {
        const Engine::SceneObject* at = Focused();
        ASSERT_NE(at, nullptr) << c.story << " step " << step;
        if (seen.empty() || seen.back() != at->Name()) seen.push_back(at->Name());
        const Engine::UiRect r = at->GetComponent<Engine::RectTransform>()->LayoutRect();
        EXPECT_TRUE(r.x >= -SLACK && r.y >= -SLACK &&
                    r.x + r.width <= Engine::Screen::LAYOUT_WIDTH + SLACK &&
                    r.y + r.height <= Engine::Screen::LAYOUT_HEIGHT + SLACK)
            << c.story << ": " << at->Name() << " off screen";
        if (const Engine::ScrollArea* area = AreaOf(*at)) {
          const Engine::UiRect v =
              area->Object().GetComponent<Engine::RectTransform>()->LayoutRect();
          EXPECT_TRUE(r.y >= v.y - SLACK && r.y + r.height <= v.y + v.height + SLACK)
              << c.story << ": " << at->Name() << " not wholly in view (" << r.y << ".."
              << r.y + r.height << " in " << v.y << ".." << v.y + v.height << ")";
        }
        HitKey(pass == 0 ? Engine::Key::Down : Engine::Key::Up);
      }
    }
    EXPECT_EQ(down, c.entries) << c.story;
    EXPECT_EQ(up, Rows(c.entries.rbegin(), c.entries.rend())) << c.story;
    Press("close", 30);
  }
}

}  // namespace
}  // namespace StackstepTests
