// The menus at every interface size, as a player sees them: every button of the screen (or of
// the window open over it) on screen and clear of the others, on the whole larger than at 100%,
// and the texts at 18 px or more on a 540 x 960 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/access/AccessSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/GameStateHandler.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

using Common::Access::AccessSettings;
using Engine::UiRect;

struct MenuCase {
  const char* story;
  const char* scene;
  std::vector<const char*> presses;  // in order, after the screen has come up
  const char* root;                  // the root object whose buttons and texts are looked at
  // A window that reflows to grow by the whole factor (into a column that scrolls where the
  // screen is too small): the least factor its shown buttons are drawn at at 150%, from 100% (0: a
  // window that grows as it is, as far as the screen holds it).
  float reflows = 0.0f;
};

const MenuCase MENU_CASES[] = {
    {"the title", "Title", {}, "TitleCanvas"},
    {"the stage select", "Select", {}, "SelectCanvas"},
    {"the settings window over the title", "Title", {"gear"}, "SettingsCanvas", 1.45f},
    {"the settings window in a stage", "Game", {"settings"}, "SettingsCanvas", 1.45f},
    {"the key list of the settings", "Title", {"gear", "keys"}, "SettingsCanvas", 1.45f},
    {"the credits", "Title", {"credits"}, "TitleCanvas", 1.45f},
    {"the your-stages window", "Select", {"your stages"}, "SelectCanvas"},
    {"the clear", "Game", {"right", "right"}, "ClearCanvas"},
    {"the ending", "Thanks", {}, "ThanksCanvas"},
};

bool Below(const Engine::SceneObject& object, const Engine::SceneObject& root) {
  for (const Engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (&t->Object() == &root) return true;
  return false;
}

// A window open over the screen takes it: only its own buttons count then.
const Engine::SceneObject* Shown(const Engine::SceneObject& root) {
  for (const char* window : {"CreditWindow", "YourStagesWindow", "SettingsWindow/KeyList"})
    if (const Engine::SceneObject* open = root.FindChild(window); open && open->ActiveInHierarchy())
      return open;
  return &root;
}

class MenuSizeTest : public MenuSceneFixture {
 protected:
  struct Seen {
    std::vector<UiRect> shown;  // as far as they show: in a scroll area only where its view is
    std::vector<UiRect> whole;  // all of them, shown or scrolled away, as large as they are
    std::vector<float> scales;  // how much larger than its own units each shown one is drawn
  };
  static Seen Buttons(const Engine::SceneObject& root) {
    Seen seen;
    for (const Engine::UiButton* button :
         Engine::World::Current().FindComponents<Engine::UiButton>()) {
      if (!Below(button->Object(), root)) continue;
      const auto* rect = button->Object().GetComponent<Engine::RectTransform>();
      UiRect shown = rect->LayoutRect();
      seen.whole.push_back(shown);
      for (const Engine::Transform* t = button->Object().GetTransform().Parent(); t;
           t = t->Parent())
        if (t->Object().GetComponent<Engine::ScrollArea>())
          shown = shown.Intersect(t->Object().GetComponent<Engine::RectTransform>()->LayoutRect());
      if (shown.width > 0.0f && shown.height > 0.0f) {
        seen.shown.push_back(shown);
        seen.scales.push_back(rect->CanvasScale().y);
      }
    }
    return seen;
  }

  // Presses `action`'s button, first moving the focus down to it as a keyboard player would when
  // it is scrolled out of view.
  void Reach(const char* action) {
    for (int i = 0; i < 20 && !Engine::InputBindings::Resolve(action); ++i)
      HitKey(Engine::Key::Down);
    Press(action);
  }
};

TEST_F(MenuSizeTest, EveryMenuKeepsItsButtonsOnScreenApartAndGrowsWithTheSize) {
  constexpr float SLACK = 0.01f;
  const UiRect screen{0, 0, Engine::Screen::LAYOUT_WIDTH, Engine::Screen::LAYOUT_HEIGHT};
  for (const MenuCase& c : MENU_CASES) {
    float smaller = 0.0f;
    float atFirst = 0.0f;
    float scaleAtFirst = 0.0f;
    for (const int percent : AccessSettings::UI_SIZES) {
      const std::string where = std::string(c.story) + " at " + std::to_string(percent) + "%";
      UseCatalogue(18);
      AccessSettings::Start("", false, false, percent);
      if (std::string(c.scene) == "Game")
        StartGame();
      else
        Open(c.scene);
      Run(2.0f);
      for (const char* action : c.presses) {
        Reach(action);
        Run(1.0f);
      }
      if (std::string(c.root) == "ClearCanvas") {
        ASSERT_TRUE(RunUntil([] { return Engine::World::Current().FindObject("ClearCanvas"); }))
            << where;
        Run(1.0f);  // the clear's buttons come up (and it leaves on its own a while later)
      } else {
        Run(2.0f);
      }
      const Engine::SceneObject* root = Engine::World::Current().FindObject(c.root);
      ASSERT_NE(root, nullptr) << where;
      const Engine::SceneObject& shown = *Shown(*root);
      const Seen seen = Buttons(shown);
      const std::vector<UiRect>& rects = seen.shown;
      ASSERT_FALSE(rects.empty()) << where;
      // A window that scrolls shows a part of its buttons at a time: they grow on the whole,
      // shown or not.
      const std::vector<UiRect>& measured = c.reflows > 0.0f ? seen.whole : seen.shown;
      float width = 0.0f;
      for (const UiRect& r : measured) width += r.width / static_cast<float>(measured.size());
      float scale = 0.0f;
      for (const float s : seen.scales) scale += s / static_cast<float>(seen.scales.size());
      for (std::size_t i = 0; i < rects.size(); ++i) {
        const UiRect& r = rects[i];
        EXPECT_TRUE(r.x >= -SLACK && r.y >= -SLACK && r.x + r.width <= screen.width + SLACK &&
                    r.y + r.height <= screen.height + SLACK)
            << where << ": a button off screen at " << r.x << "," << r.y;
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
          const UiRect both = r.Intersect(rects[j]);
          EXPECT_FALSE(both.width > SLACK && both.height > SLACK)
              << where << ": two buttons overlap at " << both.x << "," << both.y;
        }
      }
      // Larger than at 100%; a window the screen cannot hold larger keeps its size after that.
      if (percent == AccessSettings::UI_SIZES[0]) {
        atFirst = width;
        scaleAtFirst = scale;
      } else {
        EXPECT_GT(width, atFirst) << where << ": the buttons did not grow";
      }
      if (percent == 150) {
        EXPECT_GE(scale, scaleAtFirst * c.reflows) << where << ": the buttons grew too little";
      }
      EXPECT_GE(width, smaller - SLACK) << where << ": the buttons shrank";
      smaller = width;
      for (const Engine::UiText* text : Engine::World::Current().FindComponents<Engine::UiText>()) {
        if (!Below(text->Object(), shown) || text->GetText().empty()) continue;
        const float pixels = text->GetFontSize() *
                             text->Object().GetComponent<Engine::RectTransform>()->CanvasScale().y *
                             960.0f / Engine::Screen::LAYOUT_HEIGHT;
        EXPECT_GE(pixels, 18.0f) << where << ": \"" << text->GetText() << "\"";
      }
    }
  }
}

}  // namespace
}  // namespace StackstepTests
