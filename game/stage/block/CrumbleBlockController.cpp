#include "game/stage/block/CrumbleBlockController.h"

#include <string>

#include "common/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/stage/block/SpriteFade.h"

namespace Game::Stage::Block {

namespace {

// Where the fragments start in the cell, as (x, y) offsets from its centre, and how far each
// drifts sideways while it falls: the same every time, so a crumble looks the same on replay.
constexpr float FRAGMENT_PLACES[CrumbleBlockController::FRAGMENTS][3] = {{-0.3f, 0.2f, -0.25f},
                                                                         {0.25f, 0.25f, 0.2f},
                                                                         {-0.05f, -0.05f, 0.05f},
                                                                         {-0.3f, -0.3f, -0.1f},
                                                                         {0.3f, -0.25f, 0.3f}};

}  // namespace

void CrumbleBlockController::Crumble() {
  if (gone) return;
  gone = true;
  if (auto* audio = Common::Audio::AudioManager::I()) audio->SEPlay("crumble");
  if (Engine::SpriteRenderer* picture = SpriteRenderer())
    FadeSprite(*picture, 0.0f, VANISH_DURATION);
  const Engine::Vector3 at = GetTransform().Position();
  for (int i = 0; i < FRAGMENTS; ++i) {
    const float* place = FRAGMENT_PLACES[i];
    Engine::SceneObject& bit = Object().CreateChild("Fragment" + std::to_string(i));
    Engine::Transform& transform = bit.GetTransform();
    transform.SetPosition({at.x + place[0], at.y + place[1], at.z});
    auto& renderer = bit.AddComponent<Engine::SpriteRenderer>(fragment);
    if (Engine::SpriteRenderer* picture = SpriteRenderer())
      renderer.SetSortOrder(picture->GetSortOrder() + 1);
    // Each bit falls a little later and further than the one before, so they scatter.
    const float delay = 0.03f * static_cast<float>(i);
    Engine::Tweens::Move(
        transform, {at.x + place[0] + place[2], at.y + place[1] - FRAGMENT_FALL - 0.2f * i, at.z},
        FRAGMENT_DURATION)
        .SetEase(Engine::Ease::InQuad)
        .SetDelay(delay);
    FadeSprite(renderer, 0.0f, FRAGMENT_DURATION).SetDelay(delay).OnComplete([&bit] {
      bit.Destroy();
    });
  }
}

void CrumbleBlockController::SetGone(bool value) {
  if (gone == value) return;
  gone = value;
  if (Engine::SpriteRenderer* picture = SpriteRenderer())
    FadeSprite(*picture, gone ? 0.0f : 1.0f, gone ? VANISH_DURATION : RESTORE_DURATION);
}

}  // namespace Game::Stage::Block
