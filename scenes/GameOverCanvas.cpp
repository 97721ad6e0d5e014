/*
 * Builds the game-over canvas as a template: Create pairs a name with BuildCanvas, which fills the
 * root object it is given with a canvas, a caption and the controller that refers to the caption's
 * text.
 */
#include "scenes/GameOverCanvas.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/ui/GameOverCanvasController.h"

namespace Scenes {

namespace {

constexpr Engine::Color INK{0.102f, 0.110f, 0.173f, 1.0f};
constexpr float CAPTION_SIZE = 170.0f;
constexpr Engine::Vector2 CAPTION_BOX{1000.0f, 260.0f};
constexpr float CAPTION_Y = 180.0f;

void BuildCanvas(Engine::SceneObject& root) {
  root.AddComponent<Engine::Canvas>(GameOverCanvas::SORT_ORDER);
  auto& rootRect = root.AddComponent<Engine::RectTransform>();
  rootRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rootRect.SetSizeDelta({0.0f, 0.0f});

  Engine::SceneObject& caption = root.CreateChild("GameOverText");
  auto& rect = caption.AddComponent<Engine::RectTransform>();
  rect.SetAnchoredPosition({0.0f, CAPTION_Y});
  rect.SetSizeDelta(CAPTION_BOX);
  auto& text = caption.AddComponent<Engine::UiText>(GameOverCanvas::CAPTION, CAPTION_SIZE);
  text.SetColor(INK);

  // The controller is added last because it takes the address of the text component made above.
  root.AddComponent<Game::UI::GameOverCanvasController>().gameOverText = &text;
}

}  // namespace

Engine::Template GameOverCanvas::Create() {
  return {"GameOverCanvas", BuildCanvas};
}

}  // namespace Scenes
