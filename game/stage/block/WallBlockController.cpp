/*
 * Animates a wall between its hidden place below the cell and the cell itself. Creation records
 * the cell's height and makes wall and shadows transparent; Show and Hide then tween to heights
 * derived from that record. SetShadow picks at most one shadow to fade in.
 */
#include "game/stage/block/WallBlockController.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/stage/block/SpriteFade.h"
#include "utilities/ColorExtensions.h"

namespace Game::Stage::Block {

using Utilities::ColorExtensions;

void WallBlockController::OnCreated() {
  SetWantsUpdate(false);
  spriteRenderer = Object().GetComponent<Engine::SpriteRenderer>();
  if (spriteRenderer) ColorExtensions::SetAlpha(*spriteRenderer, 0.0f);
  Engine::Transform& transform = GetTransform();
  Engine::Vector3 position = transform.Position();
  // Saved before the wall is lowered, as both animations aim at absolute heights: with posY = 3
  // the wall waits at -1, Show ends at 3 and Hide at -1 again.
  posY = position.y;
  position.y -= MOVE_DIST;
  transform.SetPosition(position);
  for (Engine::SpriteRenderer* shadow : {bottomShadow, rightShadow, bothShadow, lineShadow})
    if (shadow) ColorExtensions::SetAlpha(*shadow, 0.0f);
}

void WallBlockController::Show() {
  Engine::Sequence::Create()
      .Append(FadeSprite(*spriteRenderer, 1.0f, 0.2f))
      .Join(Engine::Tweens::MoveY(GetTransform(), posY, 0.5f).SetEase(Engine::Ease::OutBack))
      .BindTo(Object());
}

void WallBlockController::Hide() {
  // All four are faded because the choice made by SetShadow isn't stored; a shadow that was never
  // shown is already at alpha 0.
  for (Engine::SpriteRenderer* shadow : {bottomShadow, rightShadow, bothShadow, lineShadow})
    if (shadow) FadeSprite(*shadow, 0.0f, 0.2f);
  Engine::Sequence::Create()
      .Append(FadeSprite(*spriteRenderer, 0.0f, 0.4f))
      .Join(Engine::Tweens::MoveY(GetTransform(), posY - MOVE_DIST, 0.4f)
                .SetEase(Engine::Ease::OutBack))
      .BindTo(Object());
}

void WallBlockController::SetShadow(bool showBottom, bool showRight, bool showBottomRight) {
  Engine::SpriteRenderer* shadow = nullptr;
  // The order matters: the corner shadow counts only when the cells below and to the right are
  // both closed. With bottom and corner open, bottomShadow is used.
  if (showBottom && showRight)
    shadow = bothShadow;
  else if (showBottom)
    shadow = bottomShadow;
  else if (showRight)
    shadow = rightShadow;
  else if (showBottomRight)
    shadow = lineShadow;
  if (!shadow) return;
  FadeSprite(*shadow, SHADOW_ALPHA, SHADOW_DURATION).SetDelay(SHADOW_DELAY);
}

}  // namespace Game::Stage::Block
