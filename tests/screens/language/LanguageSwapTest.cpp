// A change of language reaches every text on screen at once, on every screen: nothing a player
// reads stays in the language left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextInput.h"
#include "game/game_manager/GameStateHandler.h"
#include "scenes/editor/EditorScene.h"
#include "screens/editor/EditorController.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

using Engine::Localization;

struct Shown {
  const Engine::SceneObject* object;
  std::string text;
};

// A text that reads the same in every language: a number, a message that both catalogues word
// alike (the game's name), what the player typed or a share code.
bool SameInEveryLanguage(const Engine::SceneObject& object, const std::string& text) {
  bool hasWord = false;
  for (unsigned char c : text)
    hasWord |= (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
  if (!hasWord) return true;
  for (const Engine::Transform* at = object.GetTransform().Parent(); at; at = at->Parent())
    if (at->Object().GetComponent<Engine::UiTextInput>()) return true;
  const auto* localized = object.GetComponent<Engine::LocalizedText>();
  if (!localized) return false;
  if (localized->Plain()) return true;
  const std::string* en = Localization::Catalogue("en")->Find(localized->Key());
  const std::string* ja = Localization::Catalogue("ja")->Find(localized->Key());
  return en && ja && *en == *ja;
}

std::vector<Shown> VisibleTexts() {
  std::vector<Shown> shown;
  const Engine::World& world = Engine::World::Current();
  for (const Engine::UiText* text : world.FindComponents<Engine::UiText>())
    if (!text->GetText().empty()) shown.push_back({&text->Object(), text->GetText()});
  for (const Engine::TextRenderer* text : world.FindComponents<Engine::TextRenderer>())
    if (!text->GetText().empty()) shown.push_back({&text->Object(), text->GetText()});
  return shown;
}

// Every visible text of the screen fits the rectangle it is set in: no line runs past its sides
// and no wrapped block past its bottom.
void ExpectEveryTextFits(const char* screen) {
  for (const Engine::UiText* text : Engine::World::Current().FindComponents<Engine::UiText>()) {
    if (text->GetText().empty() || !text->Rect()) continue;
    const Engine::Vector2 box = text->Rect()->Rect().Size();
    const Engine::TextLayoutResult& layout = text->Layout();
    EXPECT_LE(layout.size.x, box.x + 1.0f)
        << screen << " in " << Localization::Language() << ": '" << text->GetText()
        << "' is wider than " << text->Object().Name();
    if (text->GetStyle().Wrap) {
      EXPECT_LE(layout.size.y, box.y + 1.0f)
          << screen << " in " << Localization::Language() << ": '" << text->GetText()
          << "' runs out of " << text->Object().Name();
    }
  }
}

struct ScreenCase {
  const char* name;
  const char* scene;
  std::vector<const char*> presses;
  float settle;
  bool gameOver = false;
  /// Readies the store (in `dataDir`) or the screen before it opens.
  void (*prepare)(const std::filesystem::path& dataDir) = nullptr;
};

// The editor figures its drawing on the tests' own time and has a reason to tell: a code that
// would not open.
void EditorWithAReason(const std::filesystem::path&) {
  Editor::EditorController::UseFrameSlicesForTests(true);
  Scenes::EditorScene::OpenCode("A-damaged-code");
}

// A saved stage that will not load, and one that will.
void DamagedSavedStage(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir / "stages");
  std::ofstream(dataDir / "stages" / "broken.toml") << "clone_limit = \"many\"\n";
  std::ofstream(dataDir / "stages" / "walk.toml")
      << "clone_limit = 0\ncamera_offset = [0, 0]\ncamera_size_offset = 0\nmap = "
         "\"\"\"\nS.G\n###\n\"\"\"\n";
}

class LanguageSwapTest : public MenuSceneFixture,
                         public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LanguageSwapTest, EveryVisibleTextChangesAtOnce) {
  const ScreenCase& c = GetParam();
  UseCatalogue(3, 1, "");
  if (c.prepare) c.prepare(dataDir);
  Open(c.scene);
  Run(1.5f);
  for (const char* action : c.presses) {
    Press(action);
    Run(c.settle);
  }
  if (c.gameOver) {
    Game::GameManager::GameStateHandler::OnGameOver();
    Run(c.settle);
  }
  ExpectEveryTextFits(c.name);
  const std::vector<Shown> before = VisibleTexts();
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(Localization::SetLanguage("ja"));
  Runtime().RunFrames(1);
  int changed = 0;
  for (const Shown& text : before) {
    if (SameInEveryLanguage(*text.object, text.text)) continue;
    ++changed;
    std::string now = text.object->GetComponent<Engine::UiText>()
                          ? text.object->GetComponent<Engine::UiText>()->GetText()
                          : text.object->GetComponent<Engine::TextRenderer>()->GetText();
    EXPECT_NE(now, text.text) << c.name << ": '" << text.object->Name() << "' stayed in English";
  }
  EXPECT_GT(changed, 0) << c.name;
  ExpectEveryTextFits(c.name);
  // And back again, word for word.
  ASSERT_TRUE(Localization::SetLanguage("en"));
  Runtime().RunFrames(1);
  for (const Shown& text : before) {
    if (const auto* ui = text.object->GetComponent<Engine::UiText>()) {
      EXPECT_EQ(ui->GetText(), text.text) << c.name << ": " << text.object->Name();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LanguageSwapTest,
    ::testing::Values(
        ScreenCase{"title", "Title", {}, 0.5f}, ScreenCase{"credits", "Title", {"credits"}, 0.5f},
        ScreenCase{"select", "Select", {}, 0.5f}, ScreenCase{"game", "Game", {}, 0.5f},
        ScreenCase{"settings", "Game", {"settings"}, 0.5f},
        ScreenCase{"clear", "Game", {"right", "right"}, 2.5f},
        ScreenCase{"gameover", "Game", {}, 0.3f, true}, ScreenCase{"thanks", "Thanks", {}, 0.5f},
        ScreenCase{"editor", "Editor", {}, 0.5f, false, &EditorWithAReason},
        ScreenCase{"editorcode", "Editor", {"code", "open code"}, 0.5f, false, &EditorWithAReason},
        ScreenCase{"yourstages",
                   "Select",
                   {"your stages", "your play 1"},
                   0.5f,
                   false,
                   &DamagedSavedStage}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace StackstepTests

namespace StackstepTests {
namespace {

// Built in either language, the editor's texts fit their boxes from the start (its figures worked
// out on the tests' own time, so the panel shows them); a change while it shows is swapped above.
class EditorLanguageTest : public MenuSceneFixture,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(EditorLanguageTest, EveryTextFitsItsBox) {
  ASSERT_TRUE(Localization::SetLanguage(GetParam()));
  Editor::EditorController::UseFrameSlicesForTests(true);
  UseCatalogue(3, 1, "");
  Open("Editor");
  Run(1.0f);
  ExpectEveryTextFits("editor");
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorLanguageTest, ::testing::Values("en", "ja"));

}  // namespace
}  // namespace StackstepTests
