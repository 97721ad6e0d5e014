/*
 * Cycles sprites from a per-frame subscription that is bound to the owning object and filtered by
 * IsEnable. Ticks accumulate time and, past the interval, step the index and push the new frame to
 * the targets found at creation.
 */
#include "utilities/SpriteAnimator.h"

#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/FrameStreams.h"
#include "engine/ui/UiImage.h"

namespace Utilities {

SpriteAnimator::SpriteAnimator(std::vector<const Engine::Sprite*> frames, float seconds)
    : sprites(std::move(frames)), interval(seconds) {
  // Both sprites[0] in OnCreated and the modulo in Tick rely on this.
  assert(!sprites.empty() && "a sprite animation needs at least one frame");
  SetWantsUpdate(false);
}

void SpriteAnimator::OnCreated() {
  spriteRenderer = Object().GetComponent<Engine::SpriteRenderer>();
  image = Object().GetComponent<Engine::UiImage>();
  Show(sprites[0]);
  currentIdx = 0;
  // On the frame tick rather than Update: the animation runs for as long as its object lives.
  Engine::EveryUpdate()
      .Where([this](float) { return IsEnable; })
      .Subscribe([this](float deltaTime) { Tick(deltaTime); })
      .AddTo(Object());
}

void SpriteAnimator::Tick(float deltaTime) {
  t += deltaTime;
  if (!(t > interval)) return;
  // Subtracting keeps the excess: with interval 0.1 and t at 0.25, one frame advances and 0.15
  // remains, enough to advance again next tick.
  t -= interval;
  currentIdx = (currentIdx + 1) % static_cast<std::int32_t>(sprites.size());
  Show(sprites[static_cast<std::size_t>(currentIdx)]);
}

void SpriteAnimator::Show(const Engine::Sprite* sprite) {
  if (spriteRenderer) spriteRenderer->SetSprite(sprite);
  if (image) image->SetSprite(sprite);
}

}  // namespace Utilities
