// The menus at every interface size, as a player sees them: every button of the screen (or of
// the window open over it) on screen and clear of the others, on the whole larger than at 100%,
// and the texts at 18 px or more on a 540 x 960 screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/MenuFocus.h"
#include "common/access/AccessSettings.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/GameStateHandler.h"
#include "screens/select/YourStagesWindow.h"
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
    {"the your-stages window", "Select", {"your stages"}, "SelectCanvas", 1.45f},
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

// Your stages at every size and with no saved stage, one, a page of them and several pages: the
// window grows by the whole factor, a page holds as many rows as it has room for, each of them
// reached by focus moves, and the pages turn by pointer, keyboard and gamepad through every stage.
TEST_F(MenuSizeTest, YourStagesGrowWithTheSizeAndPageThroughEveryStage) {
  constexpr float SLACK = 0.01f;
  for (const int count : {0, 1, 3, 5, 7, 11}) {
    // As long as a name can be.
    std::vector<std::string> saved;
    for (int i = 0; i < count; ++i)
      saved.push_back(std::string(1, static_cast<char>('a' + i)) + std::string(23, 'W'));
    float scaleAtFirst = 0.0f;
    for (const int percent : AccessSettings::UI_SIZES) {
      const std::string where =
          std::to_string(count) + " stages at " + std::to_string(percent) + "%";
      std::filesystem::remove_all(dataDir / "stages");
      std::filesystem::create_directories(dataDir / "stages");
      for (const std::string& name : saved)
        std::ofstream(dataDir / "stages" / (name + ".toml")) << "";
      UseCatalogue(18);
      AccessSettings::Start("", false, false, percent);
      Open("Select");
      Run(2.0f);
      Press("your stages");
      Run(1.0f);
      auto& window = *Engine::FindComponent<Select::YourStagesWindow>();
      ASSERT_EQ(window.Names(), saved) << where;
      const int perPage = window.RowsPerPage();
      if (percent == AccessSettings::UI_SIZES[0]) {
        EXPECT_EQ(perPage, Select::YourStagesWindow::ROWS) << where;
      } else {
        EXPECT_GE(perPage, 2) << where << ": too few rows a page";
      }
      const int pages = std::max(1, (count + perPage - 1) / perPage);
      auto* focus = window.window->GetComponentInChildren<Common::MenuFocus>();
      ASSERT_NE(focus, nullptr);
      for (int page = 0; page < pages; ++page) {
        const std::string at = where + ", page " + std::to_string(page + 1);
        const int first = page * perPage;
        const int shownRows = std::min(perPage, count - first);
        std::set<const Engine::SceneObject*> buttons;
        for (int row = 0; row < Select::YourStagesWindow::ROWS; ++row) {
          const bool shows = row < shownRows;
          ASSERT_EQ(window.rows[static_cast<std::size_t>(row)]->ActiveInHierarchy(), shows)
              << at << ", row " << row + 1;
          if (!shows) continue;
          EXPECT_EQ(window.names[static_cast<std::size_t>(row)]->GetText(),
                    saved[static_cast<std::size_t>(first + row)])
              << at;
        }
        EXPECT_EQ(window.prevButton->ActiveInHierarchy(), page > 0) << at;
        EXPECT_EQ(window.nextButton->ActiveInHierarchy(), page + 1 < pages) << at;
        const Seen seen = Buttons(*window.window);
        ASSERT_EQ(seen.shown.size(), seen.whole.size()) << at << ": a button cut off";
        // The gear stays over the window, and clear of its buttons.
        const Engine::SceneObject* gear =
            Engine::World::Current().FindObject("SelectCanvas")->FindChild("GearButton");
        ASSERT_NE(gear, nullptr);
        const UiRect gearRect = gear->GetComponent<Engine::RectTransform>()->LayoutRect();
        for (std::size_t i = 0; i < seen.shown.size(); ++i) {
          const UiRect& r = seen.shown[i];
          EXPECT_TRUE(r.x >= -SLACK && r.y >= -SLACK &&
                      r.x + r.width <= Engine::Screen::LAYOUT_WIDTH + SLACK &&
                      r.y + r.height <= Engine::Screen::LAYOUT_HEIGHT + SLACK)
              << at << ": a button off screen at " << r.x << "," << r.y;
          const UiRect onGear = r.Intersect(gearRect);
          EXPECT_FALSE(onGear.width > SLACK && onGear.height > SLACK)
              << at << ": a button under the gear at " << r.x << "," << r.y;
          for (std::size_t j = i + 1; j < seen.shown.size(); ++j) {
            const UiRect both = r.Intersect(seen.shown[j]);
            EXPECT_FALSE(both.width > SLACK && both.height > SLACK)
                << at << ": two buttons overlap at " << both.x << "," << both.y;
          }
          if (percent == AccessSettings::UI_SIZES[0]) scaleAtFirst = seen.scales[i];
          if (percent == 150) {
            EXPECT_GE(seen.scales[i], scaleAtFirst * 1.45f) << at << ": drawn too small";
          }
        }
        // Down from the first entry to the last reaches every button shown, each once.
        for (const Engine::UiButton* button :
             Engine::World::Current().FindComponents<Engine::UiButton>())
          if (Below(button->Object(), *window.window)) buttons.insert(&button->Object());
        std::set<const Engine::SceneObject*> reached;
        focus->FocusOn(*focus->Focused());
        for (int step = 0; step < 2 * Select::YourStagesWindow::ROWS + 4; ++step) {
          if (focus->Focused()) reached.insert(focus->Focused());
          HitKey(Engine::Key::Up);
        }
        for (int step = 0; step < 2 * Select::YourStagesWindow::ROWS + 4; ++step) {
          if (focus->Focused()) reached.insert(focus->Focused());
          HitKey(Engine::Key::Down);
        }
        EXPECT_EQ(reached, buttons) << at << ": not every button reached by the focus";
        if (page + 1 == pages) break;
        // The next page by tap, by Enter and by the gamepad, in turn.
        if (page % 3 == 0) {
          Press("your next");
        } else {
          focus->FocusOn(*window.nextButton);
          Run(0.05f);  // the frame moves to it
          if (page % 3 == 1)
            HitKey(Engine::Key::Enter);
          else
            HitPad(Engine::GamepadButton::South);
        }
        Run(0.2f);
      }
      // Back to the first page by the keyboard, and no further.
      for (int page = pages - 1; page > 0; --page) {
        focus->FocusOn(*window.prevButton);
        Run(0.05f);
        HitKey(Engine::Key::Space);
        Run(0.2f);
      }
      EXPECT_FALSE(window.prevButton->ActiveInHierarchy()) << where;
      if (count > 0) {
        EXPECT_EQ(window.names[0]->GetText(), saved[0]) << where << ": not back on the first page";
      }
    }
  }
}

}  // namespace
}  // namespace StackstepTests
