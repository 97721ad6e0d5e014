#include "scenes/game/GameOverCanvas.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/GameOverCanvasController.h"
#include "scenes/shared/UiKit.h"

namespace Scenes {

namespace {

constexpr Engine::Color PINK{1.0f, 0.620f, 0.690f, 1.0f};
constexpr float CAPTION_SIZE = 176.0f;
constexpr Engine::Vector2 PLATE_SIZE{940.0f, 300.0f};
constexpr float PLATE_Y = 180.0f;
// Layout units per sprite pixel, as on the clear screen's plate.
constexpr float PIXEL = 6.0f;
// The caption keeps off the plate's lighter rim: a longer word is set smaller instead.
constexpr float CAPTION_INSET = 60.0f;

/// Keeps the plate exactly as opaque as the caption on it, so that the two fade out as one and
/// nothing is left standing when the window goes.
class PlateFollowsCaption : public Engine::Component {
 public:
  Engine::Ref<Engine::UiImage> plate;
  Engine::Ref<Engine::UiText> caption;

 protected:
  void OnCreated() override { Update(0.0f); }
  void Update(float) override { plate->SetAlpha(caption->GetAlpha()); }
};

Engine::RectTransform& Centred(Engine::SceneObject& object, Engine::Vector2 position,
                               Engine::Vector2 size) {
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

void BuildCanvas(Engine::SceneObject& root) {
  root.AddComponent<Engine::Canvas>(GameOverCanvas::SORT_ORDER);
  auto& rootRect = root.AddComponent<Engine::RectTransform>();
  rootRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rootRect.SetSizeDelta({0.0f, 0.0f});

  Engine::SceneObject& plateObject = root.CreateChild("Plate");
  Centred(plateObject, {0.0f, PLATE_Y}, PLATE_SIZE);
  auto& plate = UiKit::Image(plateObject, "panel_dark", PIXEL);
  plate.RaycastTarget = false;

  Engine::SceneObject& caption = plateObject.CreateChild("GameOverText");
  Centred(caption, {0.0f, 0.0f}, {PLATE_SIZE.x - 2.0f * CAPTION_INSET, PLATE_SIZE.y});
  auto& text = UiKit::Label(caption, "game_over.caption", CAPTION_SIZE, PINK);

  auto& follower = plateObject.AddComponent<PlateFollowsCaption>();
  follower.plate = &plate;
  follower.caption = &text;
  root.AddComponent<Game::UI::GameOverCanvasController>().gameOverText = &text;
}

}  // namespace

Engine::Template GameOverCanvas::Create() {
  return {"GameOverCanvas", BuildCanvas};
}

}  // namespace Scenes
