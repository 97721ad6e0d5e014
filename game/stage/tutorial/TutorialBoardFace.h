#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class SpriteRenderer;
struct Sprite;
}  // namespace Engine

namespace Game::Stage::Tutorial {

/// Shows a board's back while its picture is turned more than a quarter turn away and its front
/// otherwise. The back is drawn rotated by half a turn, so that it reads upright on a board that
/// hangs upside down. Sits on the picture object, next to its sprite renderer.
class TutorialBoardFace : public Engine::Component {
 public:
  /// Scene data; sprites are not owned (sprite library).
  Engine::Ref<Engine::SpriteRenderer> picture;
  const Engine::Sprite* front = nullptr;
  const Engine::Sprite* back = nullptr;

  /// Whether a picture turned `degrees` (any number of turns) shows its back.
  static bool IsBackShown(float degrees);

 protected:
  void Update(float deltaTime) override;
};

}  // namespace Game::Stage::Tutorial
