#include "scenes/game/ClearCanvas.h"

#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "common/MenuFocus.h"
#include "common/UiPalette.h"
#include "common/access/UiSizeGroup.h"
#include "engine/core/AsciiLower.h"
#include "engine/core/Objects.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/player/skin/SkinData.h"
#include "game/player/skin/SkinManager.h"
#include "game/ui/ClearCanvasController.h"
#include "game/ui/GameStateUIController.h"
#include "scenes/game/GameOverCanvas.h"
#include "scenes/shared/UiKit.h"
#include "scenes/shared/UiLayout.h"
#include "scenes/title/TitleWidgets.h"
#include "utilities/SpriteAnimator.h"

namespace Scenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

// Layout units per sprite pixel: the same chunky pixels as the HUD's buttons.
constexpr float PIXEL = 6.0f;
constexpr Vector2 PLATE_SIZE{900.0f, 420.0f};
constexpr float PLATE_Y = 180.0f;
constexpr float CAPTION_SIZE = 224.0f;
constexpr float STAR_SIZE = 96.0f;
constexpr float BIG_STAR_SIZE = 132.0f;
constexpr float PLAYER_SIZE = 192.0f;
constexpr float PLAYER_FRAME_INTERVAL = 0.1f;
// The three ways on, in a row under the moves line: Replay, Next (the widest), Stages.
constexpr float BUTTONS_Y = -330.0f;
constexpr Vector2 SIDE_BUTTON_SIZE{310.0f, 150.0f};
constexpr Vector2 NEXT_BUTTON_SIZE{360.0f, 170.0f};
constexpr float SIDE_BUTTON_X = 355.0f;
// Larger than 100%, replay and stages go on a row of their own under next.
constexpr float SECOND_ROW_X = 170.0f;
constexpr float SECOND_ROW_DROP = 185.0f;
// Each button changes the screen once; none needs the repeat lock.
constexpr std::int32_t UNLOCKED_ID = -20;

// The clear's pictures let pointers through; its texts stay pointer targets, as they always were.
Engine::UiImage& Image(SceneObject& object, const char* sprite) {
  auto& image = UiKit::Image(object, sprite, PIXEL);
  image.RaycastTarget = false;
  return image;
}

Engine::UiText& Text(SceneObject& object, const char* key, float emSize, Engine::Color color) {
  auto& label = UiKit::Label(object, key, emSize, color);
  label.RaycastTarget = true;
  return label;
}

// The clear frames of the current skin (the picture is kept hidden, but it is the skin's own).
std::vector<const Engine::Sprite*> PlayerFrames() {
  const Game::Player::Skin::SkinData* skin =
      Game::Player::Skin::SkinManager::CurrentSkinData().Value();
  const std::string prefix = Engine::AsciiLower(skin ? skin->Name : "Blob");
  std::vector<const Engine::Sprite*> frames =
      Engine::SpriteLibrary::Frames(prefix + "_owner_clear");
  if (frames.empty()) frames = Engine::SpriteLibrary::Frames("blob_owner_clear");
  if (frames.empty()) frames.push_back(Engine::SpriteLibrary::Find("white"));
  return frames;
}

Engine::UiImage& Star(SceneObject& plate, const char* name, Vector2 position, float size) {
  SceneObject& star = plate.CreateChild(name);
  UiLayout::Element(star, {0.5f, 1.0f}, position, {size, size});
  Engine::UiImage& image = Image(star, "icon_star_light");
  image.SetColor(Common::UiPalette::BUTTER);
  return image;
}

Common::ButtonController& WayOn(SceneObject& root, const char* name, const char* icon,
                                const char* label, bool isMain, float x, const char* action) {
  TitleWidgets::ButtonLook look;
  if (isMain) {
    look.base = "button_green";
    look.pressed = "button_green_pressed";
  }
  look.icon = icon;
  look.iconSize = isMain ? 80.0f : 64.0f;
  look.label = label;
  look.labelSize = isMain ? 72.0f : 52.0f;
  return TitleWidgets::Button(root, name, look, {0.5f, 0.5f}, {x, BUTTONS_Y},
                              isMain ? NEXT_BUTTON_SIZE : SIDE_BUTTON_SIZE, UNLOCKED_ID, action);
}

void BuildCanvas(SceneObject& root) {
  root.AddComponent<Engine::Canvas>(ClearCanvas::SORT_ORDER);
  auto& rootRect = root.AddComponent<RectTransform>();
  rootRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rootRect.SetSizeDelta({0.0f, 0.0f});

  // Everything of the clear grows about the screen's centre with the interface's size, as far as
  // the plate's width allows once the three buttons have gone on two rows.
  auto& card = UiKit::SizeGroup(root, "Card", {0.5f, 0.5f});
  SceneObject& body = card.Object();
  SceneObject& plate = body.CreateChild("Plate");
  UiLayout::Element(plate, {0.5f, 0.5f}, {0.0f, PLATE_Y}, PLATE_SIZE);
  Image(plate, "panel_dark");
  // Three stars sit on the plate's top edge, the middle one raised; they light up left to right.
  Engine::UiImage& starLeft = Star(plate, "StarLeft", {-230.0f, 0.0f}, STAR_SIZE);
  Engine::UiImage& starMiddle = Star(plate, "StarMiddle", {0.0f, 20.0f}, BIG_STAR_SIZE);
  Engine::UiImage& starRight = Star(plate, "StarRight", {230.0f, 0.0f}, STAR_SIZE);

  SceneObject& clear = plate.CreateChild("ClearText");
  UiLayout::Element(clear, {0.5f, 0.5f}, {0.0f, -20.0f}, {PLATE_SIZE.x, 260.0f});
  Engine::UiText& clearText = Text(clear, "clear.caption", CAPTION_SIZE, Common::UiPalette::BUTTER);

  SceneObject& next = body.CreateChild("NextText");
  UiLayout::Element(next, {0.5f, 0.5f}, {0.0f, -120.0f}, {PLATE_SIZE.x, 120.0f});
  Engine::UiText& nextText = Text(next, "clear.next", 72.0f, Common::UiPalette::CREAM);

  // The moves, par and best under the plate, fading in once the caption has landed; on a plate
  // of their own, as the board may lie behind them.
  SceneObject& moves = body.CreateChild("MovesText");
  RectTransform& movesRect =
      UiLayout::Element(moves, {0.5f, 0.5f}, {0.0f, PLATE_Y - PLATE_SIZE.y * 0.5f - 100.0f},
                        {PLATE_SIZE.x + 120.0f, 120.0f});
  Image(moves, "panel_dark");
  moves.AddComponent<Engine::GroupFader>();
  SceneObject& movesLine = moves.CreateChild("Line");
  UiLayout::Stretch(movesLine);
  Engine::UiText& movesText = Text(movesLine, "", 64.0f, Common::UiPalette::CREAM);

  SceneObject& player = body.CreateChild("Player");
  RectTransform& playerRect =
      UiLayout::Element(player, {0.5f, 0.5f}, {0.0f, -300.0f}, {PLAYER_SIZE, PLAYER_SIZE});
  Image(player, "white");
  player.AddComponent<Utilities::SpriteAnimator>(PlayerFrames(), PLAYER_FRAME_INTERVAL);

  auto& replay = WayOn(body, "ReplayButton", "icon_retry", "clear.replay", false, -SIDE_BUTTON_X,
                       ClearCanvas::REPLAY_ACTION);
  auto& nextButton = WayOn(body, "NextButton", "icon_play", "clear.next_button", true, 0.0f,
                           ClearCanvas::NEXT_ACTION);
  auto& stages = WayOn(body, "StagesButton", "icon_select", "clear.stages", false, SIDE_BUTTON_X,
                       ClearCanvas::STAGES_ACTION);
  RectTransform* sides[2] = {replay.Object().GetComponent<RectTransform>(),
                             stages.Object().GetComponent<RectTransform>()};
  RectTransform* movesPlace = &movesRect;
  card.Place = [sides, movesPlace](float scale) {
    const bool twoRows = scale > 1.0f;
    for (int i = 0; i < 2; ++i)
      sides[i]->SetAnchoredPosition(
          twoRows ? Vector2{(i == 0 ? -1.0f : 1.0f) * SECOND_ROW_X, BUTTONS_Y - SECOND_ROW_DROP}
                  : Vector2{(i == 0 ? -1.0f : 1.0f) * SIDE_BUTTON_X, BUTTONS_Y});
    movesPlace->SetSizeDelta({twoRows ? PLATE_SIZE.x : PLATE_SIZE.x + 120.0f, 120.0f});
    return scale;
  };
  auto& focus = Common::MenuFocus::Create(root, "ClearFocus");
  focus.Add(replay.Object());
  focus.Add(nextButton.Object());
  focus.Add(stages.Object());
  focus.SetFirst(nextButton.Object());

  auto& controller = root.AddComponent<Game::UI::ClearCanvasController>();
  controller.clearText = &clearText;
  controller.nextText = &nextText;
  controller.player = &playerRect;
  controller.movesText = &movesText;
  controller.stars = {&starLeft, &starMiddle, &starRight};
  Game::UI::ClearCanvasController* leader = &controller;
  nextButton.onClick.push_back([leader] { leader->OnNextButton(); });
  replay.onClick.push_back([leader] { leader->OnReplayButton(); });
  stages.onClick.push_back([leader] { leader->OnStagesButton(); });
}

}  // namespace

Engine::Template ClearCanvas::Create() {
  return {"ClearCanvas", BuildCanvas};
}

Game::UI::GameStateUIController& ClearCanvas::BuildStateUIController() {
  SceneObject& object = Engine::CreateObject("GameStateUIController");
  auto& controller = object.AddComponent<Game::UI::GameStateUIController>();
  controller.clearCanvasTemplate = Create();
  controller.gameOverCanvasTemplate = GameOverCanvas::Create();
  return controller;
}

}  // namespace Scenes
