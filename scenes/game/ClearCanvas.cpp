#include "scenes/game/ClearCanvas.h"

#include <string>
#include <vector>

#include "common/UiPalette.h"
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
constexpr Vector2 PAR_SIZE{180.0f, 100.0f};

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

void Star(SceneObject& plate, const char* name, Vector2 position, float size) {
  SceneObject& star = plate.CreateChild(name);
  UiLayout::Element(star, {0.5f, 1.0f}, position, {size, size});
  Image(star, "icon_star_light").SetColor(Common::UiPalette::BUTTER);
}

void BuildCanvas(SceneObject& root) {
  root.AddComponent<Engine::Canvas>(ClearCanvas::SORT_ORDER);
  auto& rootRect = root.AddComponent<RectTransform>();
  rootRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rootRect.SetSizeDelta({0.0f, 0.0f});

  SceneObject& plate = root.CreateChild("Plate");
  UiLayout::Element(plate, {0.5f, 0.5f}, {0.0f, PLATE_Y}, PLATE_SIZE);
  Image(plate, "panel_dark");
  // Three stars sit on the plate's top edge, the middle one raised.
  Star(plate, "StarLeft", {-230.0f, 0.0f}, STAR_SIZE);
  Star(plate, "StarMiddle", {0.0f, 20.0f}, BIG_STAR_SIZE);
  Star(plate, "StarRight", {230.0f, 0.0f}, STAR_SIZE);

  SceneObject& clear = plate.CreateChild("ClearText");
  UiLayout::Element(clear, {0.5f, 0.5f}, {0.0f, -20.0f}, {PLATE_SIZE.x, 260.0f});
  Engine::UiText& clearText = Text(clear, "clear.caption", CAPTION_SIZE, Common::UiPalette::BUTTER);

  SceneObject& next = root.CreateChild("NextText");
  UiLayout::Element(next, {0.5f, 0.5f}, {0.0f, -120.0f}, {PLATE_SIZE.x, 120.0f});
  Engine::UiText& nextText = Text(next, "clear.next", 72.0f, Common::UiPalette::CREAM);

  // The moves under the plate, with the par mark under them; both fade in together.
  SceneObject& moves = root.CreateChild("MovesText");
  UiLayout::Element(moves, {0.5f, 0.5f}, {0.0f, PLATE_Y - PLATE_SIZE.y * 0.5f - 90.0f},
                    {PLATE_SIZE.x, 120.0f});
  Engine::UiText& movesText = Text(moves, "", 88.0f, Common::UiPalette::INK);
  moves.AddComponent<Engine::GroupFader>();
  SceneObject& par = moves.CreateChild("ParMark");
  UiLayout::Element(par, {0.5f, 0.0f}, {0.0f, -PAR_SIZE.y * 0.5f - 10.0f},
                    {PAR_SIZE.x, PAR_SIZE.y});
  Image(par, "button_green");
  SceneObject& parLabel = par.CreateChild("ParText");
  UiLayout::Stretch(parLabel).SetAnchoredPosition({0.0f, 6.0f});
  Text(parLabel, "clear.par", 56.0f, Common::UiPalette::INK);

  SceneObject& player = root.CreateChild("Player");
  RectTransform& playerRect =
      UiLayout::Element(player, {0.5f, 0.5f}, {0.0f, -300.0f}, {PLAYER_SIZE, PLAYER_SIZE});
  Image(player, "white");
  player.AddComponent<Utilities::SpriteAnimator>(PlayerFrames(), PLAYER_FRAME_INTERVAL);

  auto& controller = root.AddComponent<Game::UI::ClearCanvasController>();
  controller.clearText = &clearText;
  controller.nextText = &nextText;
  controller.player = &playerRect;
  controller.movesText = &movesText;
  controller.parMark = &par;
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
