// The editor read on a phone: every text it shows (its screen in each state, the code window,
// Your stages) is at least 18 px tall on a 540 x 960 screen, which shows the 1080 x 1920 layout
// at half size, and at 4.5:1 against what is behind it, in each language; its buttons lie on the
// screen without covering one another; the largest stage keeps cells large enough to edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "common/UiPalette.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/Localization.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextInput.h"
#include "game/editor/StageDraft.h"
#include "scenes/editor/EditorScene.h"
#include "screens/editor/EditorController.h"
#include "screens/editor/EditorGrid.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

using Editor::EditorController;
using Engine::Color;
using Engine::SceneObject;

// The smallest em in layout units: 18 px at half size.
constexpr float MIN_EM = 36.0f;
constexpr double MIN_CONTRAST = 4.5;
// What the texts stand on, from the interface's art: the cream of buttons, panels and fields, the
// lime of the green buttons, and the palest and deepest of the sky.
constexpr Color CREAM{1.0f, 0.945f, 0.839f, 1.0f};
constexpr Color LIME{0.655f, 0.941f, 0.439f, 1.0f};
constexpr Color SKY_PALE{0.918f, 0.973f, 0.988f, 1.0f};
constexpr Color SKY_DEEP{0.255f, 0.651f, 0.965f, 1.0f};

double Luminance(Color c) {
  const auto channel = [](float v) {
    return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(Color text, Color behind) {
  const Color seen{text.r * text.a + behind.r * (1.0f - text.a),
                   text.g * text.a + behind.g * (1.0f - text.a),
                   text.b * text.a + behind.b * (1.0f - text.a), 1.0f};
  const double a = Luminance(seen);
  const double b = Luminance(behind);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool Within(const SceneObject& object, const char* name) {
  for (const Engine::Transform* at = &object.GetTransform(); at; at = at->Parent())
    if (at->Object().Name() == name) return true;
  return false;
}

// What is under a text: the face of the button it is on, the field or panel it is in, else the
// sky (its palest and deepest both).
std::vector<Color> Behind(const SceneObject& object) {
  for (const Engine::Transform* at = object.GetTransform().Parent(); at; at = at->Parent()) {
    const SceneObject& holder = at->Object();
    const auto* image = holder.GetComponent<Engine::UiImage>();
    if (holder.GetComponent<Common::ButtonController>() && image && image->GetSprite())
      return {image->GetSprite()->name.starts_with("button_green") ? LIME : CREAM};
    if (holder.GetComponent<Engine::UiTextInput>() && image) return {image->GetColor()};
    if (image && image->GetSprite() && image->GetSprite()->name == "panel") return {CREAM};
  }
  return {SKY_PALE, SKY_DEEP};
}

// The em a text is drawn at: a label that shrinks to fit its box may be set smaller than asked.
float DrawnEm(const Engine::UiText& text) {
  const Engine::TextStyle& style = text.GetStyle();
  const float scale = text.Rect()->CanvasScale().y;
  Engine::Font* font = text.GetFont() ? text.GetFont() : Engine::Font::Default();
  if (!style.ShrinkToFit || style.Wrap || !font) return style.Size * scale;
  float widest = 0.0f;
  const std::string& all = text.GetText();
  for (std::size_t start = 0; start <= all.size();) {
    const std::size_t end = std::min(all.find('\n', start), all.size());
    widest = std::max(widest, Engine::TextLayout::MeasureWidth(
                                  *font, std::string_view(all).substr(start, end - start),
                                  style.Size, style.CharacterSpacing));
    start = end + 1;
  }
  const float box = text.Rect()->Rect().Size().x;
  return (widest > box ? style.Size * box / widest : style.Size) * scale;
}

struct ScreenCase {
  const char* name;
  const char* scene;
  /// Readies the store in `dataDir` and the editor's drawing before the screen opens.
  std::function<void(const std::filesystem::path& dataDir)> prepare;
  std::vector<const char*> presses;
  /// Then, on the open screen.
  std::function<void()> then;
  /// The window every text read lies in (the rest is dimmed behind it), or null.
  const char* window = nullptr;
};

void CodeThatWillNotOpen(const std::filesystem::path&) {
  Scenes::EditorScene::OpenCode("A-damaged-code");
}

const std::vector<ScreenCase>& Screens() {
  static const std::vector<ScreenCase> screens = {
      {"figures and a reason", "Editor", CodeThatWillNotOpen, {}, nullptr},
      {"everything a drawing can lack",
       "Editor",
       [](const std::filesystem::path&) {
         std::vector<std::string> rows(Game::Editor::StageDraft::MAX_ROWS, ".........");
         rows[0] = "SS.......";
         EditorController::Load(
             *Game::Editor::StageDraft::FromRows(rows, Game::Editor::StageDraft::MAX_CLONE_LIMIT),
             "");
       },
       {"save"},
       nullptr},
      {"the code window",
       "Editor",
       nullptr,
       {"code"},
       [] { Engine::FindComponent<EditorController>()->OpenCode("A-damaged-code"); },
       "CodeWindow"},
      {"your stages",
       "Select",
       [](const std::filesystem::path& dataDir) {
         std::filesystem::create_directories(dataDir / "stages");
         std::ofstream(dataDir / "stages" / "broken.toml") << "clone_limit = \"many\"\n";
         // A full page, under the longest names a stage can have.
         for (const char* name : {"wwwwwwwwwwwwwwwwwwwwwww1", "wwwwwwwwwwwwwwwwwwwwwww2",
                                  "wwwwwwwwwwwwwwwwwwwwwww3", "wwwwwwwwwwwwwwwwwwwwwww4"})
           std::ofstream(dataDir / "stages" / (std::string(name) + ".toml"))
               << "clone_limit = 0\ncamera_offset = [0, 0]\ncamera_size_offset = 0\n"
                  "map = \"\"\"\nS.G\n###\n\"\"\"\n";
       },
       {"your stages", "your play 1"},
       nullptr,
       "YourStagesWindow"},
  };
  return screens;
}

class EditorTypeTest : public MenuSceneFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  EditorTypeTest() {
    EditorController::UseFrameSlicesForTests(true);
    UseCatalogue(3);
  }
  ~EditorTypeTest() override { Engine::Localization::SetLanguage("en"); }
};

TEST_P(EditorTypeTest, EveryTextIsLargeAndDarkEnoughAndEveryButtonHasItsOwnPlace) {
  for (const ScreenCase& c : Screens()) {
    SCOPED_TRACE(std::string(c.name) + " in " + GetParam());
    EditorController::ResetForTests();
    EditorController::UseFrameSlicesForTests(true);
    ASSERT_TRUE(Engine::Localization::SetLanguage(GetParam()));
    if (c.prepare) c.prepare(dataDir);
    Open(c.scene);
    Run(1.5f);
    for (const char* press : c.presses) {
      Press(press);
      Run(0.5f);
    }
    if (c.then) c.then();
    Runtime().RunFrames(1);

    int read = 0;
    for (const Engine::UiText* text : Engine::World::Current().FindComponents<Engine::UiText>()) {
      const SceneObject& object = text->Object();
      if (text->GetText().empty() || !object.ActiveInHierarchy()) continue;
      if (c.window && !Within(object, c.window)) continue;
      ++read;
      const std::string what = object.Name() + " '" + text->GetText() + "'";
      EXPECT_GE(DrawnEm(*text), MIN_EM) << what;
      for (const Color behind : Behind(object))
        EXPECT_GE(Contrast(text->GetColor(), behind), MIN_CONTRAST) << what;
      const Engine::Vector2 box = text->Rect()->Rect().Size();
      EXPECT_LE(text->Layout().size.x, box.x + 1.0f) << what << " is wider than its box";
      if (text->GetStyle().Wrap) {
        EXPECT_LE(text->Layout().size.y, box.y + 1.0f) << what << " runs out of its box";
      }
    }
    EXPECT_GT(read, 5);

    std::vector<Engine::UiRect> buttons;
    for (const Engine::UiButton* button :
         Engine::World::Current().FindComponents<Engine::UiButton>()) {
      const SceneObject& object = button->Object();
      if (!object.ActiveInHierarchy() || (c.window && !Within(object, c.window))) continue;
      const Engine::UiRect rect = object.GetComponent<Engine::RectTransform>()->LayoutRect();
      EXPECT_GE(rect.x, 0.0f) << object.Name();
      EXPECT_GE(rect.y, 0.0f) << object.Name();
      EXPECT_LE(rect.x + rect.width, 1080.0f) << object.Name();
      EXPECT_LE(rect.y + rect.height, 1920.0f) << object.Name();
      for (const Engine::UiRect& other : buttons) {
        const bool apart = rect.x >= other.x + other.width || other.x >= rect.x + rect.width ||
                           rect.y >= other.y + other.height || other.y >= rect.y + rect.height;
        EXPECT_TRUE(apart) << object.Name() << " covers another button";
      }
      buttons.push_back(rect);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorTypeTest, ::testing::Values("en", "ja"));

// The tallest and the widest drawing, with and without the clones' room above it, gets cells 66
// layout units apart: 33 px on a 540 x 960 phone, 25 px in a 1280 x 720 window.
class EditorGridRoomTest : public MenuSceneFixture {};

TEST_F(EditorGridRoomTest, TheLargestStageKeepsCellsLargeEnoughToEdit) {
  UseCatalogue(3);
  const struct {
    int rows;
    int clones;
  } CASES[] = {{Game::Editor::StageDraft::MAX_ROWS, 0},
               {Game::Editor::StageDraft::MIN_ROWS, Game::Editor::StageDraft::MAX_CLONE_LIMIT},
               {5, 5}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.rows);
    EditorController::ResetForTests();
    EditorController::Load(
        Game::Editor::StageDraft::Blank(Game::Editor::StageDraft::MAX_COLUMNS, c.rows, c.clones),
        "");
    Open("Editor");
    const auto& grid = *Engine::FindComponent<::Editor::EditorGrid>();
    ASSERT_EQ(grid.Columns(), Game::Editor::StageDraft::MAX_COLUMNS);
    const auto rect = [&grid](int column, int row) {
      return grid.CellObject(column, row)->GetComponent<Engine::RectTransform>()->LayoutRect();
    };
    const Engine::UiRect top = rect(0, 0);
    const Engine::UiRect bottom = rect(grid.Columns() - 1, grid.Rows() - 1);
    // From one cell to the next, the hairline between them included.
    EXPECT_GE(rect(1, 0).x - top.x, 66.0f);
    EXPECT_GE(rect(0, 1).y - top.y, 66.0f);
    // The whole grid, the clones' room too, lies above the palette.
    const Engine::UiRect palette = Engine::World::Current()
                                       .FindObject("EditorCanvas")
                                       ->FindChild("Cell1")
                                       ->GetComponent<Engine::RectTransform>()
                                       ->LayoutRect();
    EXPECT_LE(bottom.y + bottom.height, palette.y);
    EXPECT_GE(top.y - top.height * static_cast<float>(c.clones), 0.0f);
  }
}

}  // namespace
}  // namespace StackstepTests
