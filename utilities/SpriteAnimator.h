#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
struct Sprite;
class SpriteRenderer;
class UiImage;
}  // namespace Engine

namespace Utilities {

/// Plays the frames of `sprites` one after the other, `interval` seconds each, on the sprite
/// renderer and the UI image of its own object (whichever it has). At most one frame change per
/// rendered frame; the time left over is carried to the next.
class SpriteAnimator : public Engine::Component {
 public:
  /// `sprites`: the frames in playing order, at least one (not owned: they live in the sprite
  /// library). `interval`: seconds per frame; 0 or less changes frame on every rendered frame.
  SpriteAnimator(std::vector<const Engine::Sprite*> sprites, float interval);

  /// While false the animation stands still: neither the frame nor the time advances.
  bool IsEnable = true;

  int CurrentIdx() const { return currentIdx; }

 protected:
  void OnCreated() override;

 private:
  void Tick(float deltaTime);
  void Show(const Engine::Sprite* sprite);

  std::vector<const Engine::Sprite*> sprites;
  float interval = 0.0f;
  Engine::SpriteRenderer* spriteRenderer = nullptr;
  Engine::UiImage* image = nullptr;
  float t = 0.0f;
  std::int32_t currentIdx = 0;
};

}  // namespace Utilities
