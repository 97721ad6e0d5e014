#pragma once
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/PropertyTween.h"

namespace Game::Stage::Block {

/// Fades the alpha of `renderer` to `alpha` over `duration` seconds, keeping its colour; the tween
/// is bound to the renderer's object and dies with it.
inline Engine::TweenHandle FadeSprite(Engine::SpriteRenderer& renderer, float alpha,
                                      float duration) {
  return Engine::Tweens::Property<float>(renderer, &Engine::SpriteRenderer::GetAlpha,
                                         &Engine::SpriteRenderer::SetAlpha, alpha, duration);
}

}  // namespace Game::Stage::Block
