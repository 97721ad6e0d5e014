#pragma once
// Shortcuts for the tweens of a Transform. Each returns a handle already bound to the transform's
// scene object, so the tween dies with it. Positions are world units, angles degrees about z.
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"

namespace Engine::Tweens {

/// World position to `to` over `duration` seconds.
TweenHandle Move(Transform& transform, Vector3 to, float duration);
/// World x to `x`; y and z are left to whatever else moves them.
TweenHandle MoveX(Transform& transform, float x, float duration);
/// World y to `y`; x and z are left to whatever else moves them.
TweenHandle MoveY(Transform& transform, float y, float duration);
/// Local position to `to`.
TweenHandle LocalMove(Transform& transform, Vector3 to, float duration);
/// Local x to `x`.
TweenHandle LocalMoveX(Transform& transform, float x, float duration);
/// Local y to `y`.
TweenHandle LocalMoveY(Transform& transform, float y, float duration);
/// Local scale to `to`.
TweenHandle Scale(Transform& transform, Vector3 to, float duration);
/// Local scale to `uniform` on all three axes.
TweenHandle Scale(Transform& transform, float uniform, float duration);
/// Local rotation to `degrees`, the shortest way round.
TweenHandle LocalRotate(Transform& transform, float degrees, float duration);

}  // namespace Engine::Tweens
