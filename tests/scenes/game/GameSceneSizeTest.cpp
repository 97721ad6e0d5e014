// The interface's sizes on the real game screen and the shipped stages: at every size and in
// every window shape the board (its cells and its tutorial boards) stays clear of the HUD, the
// captions, the pad and the clone row, and the HUD's buttons stay on screen, apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/access/AccessSettings.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/physics2d/ContactSystem2D.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/game_camera/StageFit.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/tutorial/TutorialManager.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/TutorialCatalogue.h"
#include "scenes/shared/StageCatalogue.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Common::Access::AccessSettings;
using Engine::UiRect;
using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;

// An object of the HUD's canvas or the clone row's by that name (a path below the canvas), shown
// or not, or null.
const Engine::SceneObject* FindObject(std::string_view name) {
  for (const Engine::RectTransform* rect :
       Engine::World::Current().FindComponents<Engine::RectTransform>()) {
    const Engine::SceneObject& canvas = rect->Object();
    if (canvas.Name() != "GameCanvas" && canvas.Name() != "CloneLimitCanvas") continue;
    if (const Engine::SceneObject* found = canvas.FindChild(name)) return found;
  }
  return nullptr;
}

constexpr Engine::Vector2Int WINDOWS[] = {{540, 960}, {720, 1280}, {1280, 720}, {2560, 1440}};

class GameSceneSizeTest : public GameSceneFixture {
 protected:
  GameSceneSizeTest() { Engine::ContactSystem2D::ResetForTests(); }
  ~GameSceneSizeTest() override {
    Engine::ContactSystem2D::ResetForTests();
    Engine::Screen::SetWindowSize({540, 960});
  }

  // The rectangles on the HUD's and the clone row's canvases that a board must keep out of.
  static std::vector<std::pair<std::string, UiRect>> Covers() {
    std::vector<std::pair<std::string, UiRect>> covers;
    for (const char* name :
         {"RetryButton", "UndoButton", "HintButton", "SelectButton", "SettingsButton",
          "StageNoText", "MoveText", "DeadEndPrompt", "Pad/LeftButton", "Pad/RightButton",
          "Pad/CloneButton", "Pad/SwitchButton", "Pad/InputHints", "CloneLimitRow"})
      if (const Engine::SceneObject* object = FindObject(name))
        covers.emplace_back(name, object->GetComponent<Engine::RectTransform>()->LayoutRect());
    return covers;
  }

  // The board on screen, layout units: its cells and its tutorial's boards, through the camera.
  static UiRect BoardOnScreen(const Game::Stage::StageData& stage) {
    using Game::GameCamera::StageFit;
    StageFit::Box box = StageFit::Board(stage);
    auto* tutorials = Engine::FindComponent<Game::Stage::Tutorial::TutorialManager>();
    if (const Engine::SceneObject* tutorial = tutorials ? tutorials->CurrentTutorial() : nullptr)
      for (int i = 0; i < tutorial->GetTransform().ChildCount(); ++i) {
        const Engine::Vector3 at = tutorial->GetTransform().Child(i)->Position();
        const Engine::Vector2 half{Scenes::TutorialCatalogue::BOARD_HALF_WIDTH,
                                   Scenes::TutorialCatalogue::BOARD_HALF_HEIGHT};
        box =
            StageFit::Union(box, {{at.x - half.x, at.y - half.y}, {at.x + half.x, at.y + half.y}});
      }
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vector2 a = camera->WorldToLayout({box.Min.x, box.Max.y, 0.0f});
    const Engine::Vector2 b = camera->WorldToLayout({box.Max.x, box.Min.y, 0.0f});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }

  static Engine::PixelRect InWindow(const UiRect& layout) {
    const Engine::Vector2 a = Engine::Screen::LayoutToWindow(layout.Min());
    const Engine::Vector2 b = Engine::Screen::LayoutToWindow(layout.Max());
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  // Rectangles that only touch (to a rounding's width) do not cover one another.
  static bool Overlap(const Engine::PixelRect& a, const Engine::PixelRect& b) {
    constexpr float SLACK = 0.01f;
    return a.x + SLACK < b.x + b.width && b.x + SLACK < a.x + a.width &&
           a.y + SLACK < b.y + b.height && b.y + SLACK < a.y + a.height;
  }
  static bool Inside(const Engine::PixelRect& inner, const Engine::PixelRect& outer) {
    constexpr float SLACK = 0.01f;
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.x + inner.width <= outer.x + outer.width + SLACK &&
           inner.y + inner.height <= outer.y + outer.height + SLACK;
  }
};

TEST_F(GameSceneSizeTest, EveryShippedBoardStaysClearOfTheHudAndThePadAtEverySizeAndShape) {
  const Game::Stage::StageDataHolder* holder = Scenes::StageCatalogue::Get(options);
  ASSERT_NE(holder, nullptr);
  const int stages = static_cast<int>(holder->StageDataList.size());
  // The largest shipped board, by cells: it needs the most room of all.
  int largest = 1;
  for (int id = 1; id <= stages; ++id) {
    const auto size = holder->GetStageData(id).Size;
    const auto best = holder->GetStageData(largest).Size;
    if (size.x * size.y > best.x * best.y) largest = id;
  }

  // One screen through every size, as a player changing it in the settings would.
  Engine::PreferenceStore::I().SetInt("STAGE_ID", 1);
  ASSERT_TRUE(Runtime().Scenes().LoadSceneImmediately(Scenes::GameScene::NAME));
  for (const int percent : AccessSettings::UI_SIZES) {
    AccessSettings::SetUiSize(percent);
    for (int id = 1; id <= stages; ++id) {
      GameStateHandler::OnLoad(id);
      ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Play; }));
      Run(0.7f);  // the camera's framing settles
      const Game::Stage::StageData& stage = holder->GetStageData(id);
      const UiRect board = BoardOnScreen(stage);
      const auto covers = Covers();
      ASSERT_EQ(covers.size(), 14u);
      for (const Engine::Vector2Int window : WINDOWS) {
        Engine::Screen::SetWindowSize(window);
        const std::string where = std::to_string(percent) + "% " + std::to_string(window.x) + "x" +
                                  std::to_string(window.y) + " stage " + std::to_string(id) +
                                  (id == largest ? " (the largest)" : "");
        const Engine::PixelRect screen = Engine::Screen::Letterbox();
        EXPECT_TRUE(Inside(InWindow(board), screen)) << where << ": the board leaves the screen";
        for (const auto& [name, rect] : covers)
          EXPECT_FALSE(Overlap(InWindow(board), InWindow(rect))) << where << ": under " << name;
      }
      Engine::Screen::SetWindowSize({540, 960});
    }
  }
}

// The HUD's and the pad's buttons on the canvas at each size: all on screen, none over another,
// each larger than at 100% and none smaller than at the size before, and the HUD's texts at 18 px
// or more on a 540 x 960 screen, growing with the size.
TEST_F(GameSceneSizeTest, TheHudsButtonsStayOnScreenApartAndGrowWithTheSize) {
  const char* buttons[] = {"RetryButton",     "UndoButton",      "HintButton",
                           "SelectButton",    "SettingsButton",  "Pad/LeftButton",
                           "Pad/RightButton", "Pad/CloneButton", "Pad/SwitchButton"};
  std::vector<float> smallest;  // at 100%
  std::vector<float> before;    // at the size before
  Engine::PreferenceStore::I().SetInt("STAGE_ID", 4);
  ASSERT_TRUE(Runtime().Scenes().LoadSceneImmediately(Scenes::GameScene::NAME));
  ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Play; }));
  for (const int percent : AccessSettings::UI_SIZES) {
    AccessSettings::SetUiSize(percent);
    const UiRect screen{0, 0, Engine::Screen::LAYOUT_WIDTH, Engine::Screen::LAYOUT_HEIGHT};
    std::vector<UiRect> rects;
    for (const char* name : buttons) {
      const Engine::SceneObject* object = FindObject(name);
      ASSERT_NE(object, nullptr) << name;
      rects.push_back(object->GetComponent<Engine::RectTransform>()->LayoutRect());
      EXPECT_TRUE(Inside(InWindow(rects.back()), InWindow(screen))) << percent << "% " << name;
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(InWindow(rects[i]), InWindow(rects[j])))
            << percent << "% " << buttons[i] << " over " << buttons[j];
    if (smallest.empty()) {
      for (const UiRect& r : rects) smallest.push_back(r.width);
    } else {
      for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_GT(rects[i].width, smallest[i]) << percent << "% " << buttons[i];
        EXPECT_GE(rects[i].width, before[i]) << percent << "% " << buttons[i] << " shrank";
      }
    }
    before.clear();
    for (const UiRect& r : rects) before.push_back(r.width);
    for (const char* name :
         {"StageNoText", "MoveText", "Pad/InputHints/Text", "DeadEndPrompt/DeadEndText"}) {
      const Engine::SceneObject* object = FindObject(name);
      ASSERT_NE(object, nullptr) << name;
      const Engine::UiText* text = object->GetComponent<Engine::UiText>();
      ASSERT_NE(text, nullptr) << name;
      const float pixels = text->GetFontSize() *
                           object->GetComponent<Engine::RectTransform>()->CanvasScale().y * 960.0f /
                           Engine::Screen::LAYOUT_HEIGHT;
      EXPECT_GE(pixels, 18.0f * AccessSettings::UiScale()) << percent << "% " << name;
    }
  }
}

}  // namespace
}  // namespace StackstepTests
