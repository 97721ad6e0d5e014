#pragma once
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Game::Stage::Block {

/// Fades the alpha of `renderer` to `alpha` over `duration` seconds, keeping its colour; the tween
/// is bound to the renderer's object and dies with it.
inline Engine::TweenHandle FadeSprite(Engine::SpriteRenderer& renderer, float alpha,
                                      float duration) {
  Engine::SpriteRenderer* target = &renderer;
  return Engine::Tween::To([target] { return target->GetAlpha(); },
                           [target](float a) { target->SetAlpha(a); }, alpha, duration)
      .BindTo(renderer.Object());
}

}  // namespace Game::Stage::Block
