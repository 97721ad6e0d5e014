/*
 * Builds the one template behind the starting character and its clones. The builder lambda runs
 * for each instance: it puts the body's components on the root, hangs the dust and the owner mark
 * under it as children, and then adds the controllers. The children come first because PlayerMover
 * and OwnerController are handed pointers to them, so each instance refers to its own.
 */
#include "scenes/game/PlayerTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMover.h"
#include "game/player/owner/OwnerCloner.h"
#include "game/player/owner/OwnerController.h"
#include "scenes/game/StageTemplates.h"
#include "utilities/SpriteAnimator.h"

namespace Scenes {

namespace {

constexpr const char* WALK_DUST = "walk_dust";
constexpr const char* OWNER_MARK = "owner_mark";
constexpr float WALK_DUST_INTERVAL = 1.0f / 12.0f;
// What touches tutorial boards: a little smaller than the cell, so that only the board over the
// character's own cell notices it.
constexpr Engine::Vector2 BODY_SIZE{0.8f, 0.8f};

}  // namespace

Engine::Template PlayerTemplate::Create() {
  return {"Player", [](Engine::SceneObject& root) {
            root.AddComponent<Engine::SpriteRenderer>().SetSortOrder(StageTemplates::PLAYER_SORT);
            root.AddComponent<Engine::Animator>();
            root.AddComponent<Engine::BoxCollider2D>(BODY_SIZE, false);

            Engine::SceneObject& dust = root.CreateChild("WalkEffect");
            auto& dustRenderer =
                dust.AddComponent<Engine::SpriteRenderer>(Engine::SpriteLibrary::Find(WALK_DUST));
            // Sorts one below the character, and the mark below sorts one above it, so the dust
            // stays behind the body and the mark in front.
            dustRenderer.SetSortOrder(StageTemplates::PLAYER_SORT - 1);
            const auto frames = Engine::SpriteLibrary::Frames(WALK_DUST);
            if (!frames.empty())
              dust.AddComponent<Utilities::SpriteAnimator>(frames, WALK_DUST_INTERVAL);

            Engine::SceneObject& mark = root.CreateChild("OwnerMark");
            mark.AddComponent<Engine::SpriteRenderer>(Engine::SpriteLibrary::Find(OWNER_MARK))
                .SetSortOrder(StageTemplates::PLAYER_SORT + 1);
            mark.SetActive(false);

            root.AddComponent<Game::Player::PlayerController>();
            root.AddComponent<Game::Player::PlayerMover>().walkEffect = &dust;
            root.AddComponent<Game::Player::Owner::OwnerController>().ownerMark = &mark;
            // Create() only wraps the lambda in a template and runs nothing, so this
            // self-reference goes one level deep per instance instead of recursing forever.
            root.AddComponent<Game::Player::Owner::OwnerCloner>().playerTemplate = Create();
          }};
}

}  // namespace Scenes
