// A change of language reaches every text on screen at once, on every screen: nothing a player
// reads stays in the language left behind.
#include <gtest/gtest.h>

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
#include "game/game_manager/GameStateHandler.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

using Engine::Localization;

struct Shown {
  const Engine::SceneObject* object;
  std::string text;
};

// A text that reads the same in every language: a number, or a message that both catalogues
// word alike (the game's name).
bool SameInEveryLanguage(const Engine::SceneObject& object, const std::string& text) {
  bool hasWord = false;
  for (unsigned char c : text)
    hasWord |= (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
  if (!hasWord) return true;
  const auto* localized = object.GetComponent<Engine::LocalizedText>();
  if (!localized) return false;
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
};

class LanguageSwapTest : public MenuSceneFixture,
                         public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LanguageSwapTest, EveryVisibleTextChangesAtOnce) {
  const ScreenCase& c = GetParam();
  UseCatalogue(3, 1, "");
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

INSTANTIATE_TEST_SUITE_P(Screens, LanguageSwapTest,
                         ::testing::Values(ScreenCase{"title", "Title", {}, 0.5f},
                                           ScreenCase{"credits", "Title", {"credits"}, 0.5f},
                                           ScreenCase{"select", "Select", {}, 0.5f},
                                           ScreenCase{"game", "Game", {}, 0.5f},
                                           ScreenCase{"settings", "Game", {"settings"}, 0.5f},
                                           ScreenCase{"clear", "Game", {"right", "right"}, 2.5f},
                                           ScreenCase{"gameover", "Game", {}, 0.3f, true},
                                           ScreenCase{"thanks", "Thanks", {}, 0.5f}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace StackstepTests

namespace StackstepTests {
namespace {

// The editor is built in the language in use (no window there changes it): each language's
// texts fit their boxes from the start.
class EditorLanguageTest : public MenuSceneFixture,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(EditorLanguageTest, EveryTextFitsItsBox) {
  ASSERT_TRUE(Localization::SetLanguage(GetParam()));
  UseCatalogue(3, 1, "");
  Open("Editor");
  Run(1.0f);
  ExpectEveryTextFits("editor");
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorLanguageTest, ::testing::Values("en", "ja"));

}  // namespace
}  // namespace StackstepTests
