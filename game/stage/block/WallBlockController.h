#pragma once
#include "game/stage/block/BlockController.h"

namespace Engine {
class SpriteRenderer;
}

namespace Game::Stage::Block {

/// The fixed wall: solid, never moves. It waits MOVE_DIST below its cell, invisible, until the
/// stage builder shows it, and casts one shadow towards its open neighbours below and right.
class WallBlockController : public BlockController {
 public:
  /// Template data: the four shadows (children of the wall, drawn behind it).
  Engine::SpriteRenderer* bottomShadow = nullptr;
  Engine::SpriteRenderer* rightShadow = nullptr;
  Engine::SpriteRenderer* bothShadow = nullptr;
  Engine::SpriteRenderer* lineShadow = nullptr;

  /// How far below its cell the wall waits before it is shown, and sinks when hidden.
  static constexpr float MOVE_DIST = 4.0f;
  /// Alpha the chosen shadow fades in to, and the delay and length of that fade (seconds).
  static constexpr float SHADOW_ALPHA = 0.7f;
  static constexpr float SHADOW_DELAY = 0.6f;
  static constexpr float SHADOW_DURATION = 0.6f;

  bool IsCollision() override { return true; }
  bool IsMovableX() override { return false; }
  bool IsMovableY() override { return false; }
  /// Rises into its cell (0.5 s, out-back) while fading in (0.2 s).
  void Show() override;
  /// Shadows fade (0.2 s); the wall sinks MOVE_DIST and fades out (0.4 s).
  void Hide() override;
  void MoveX(Input::Direction direction) override { (void)direction; }
  void MoveY(int count) override { (void)count; }
  void OnFalled() override {}

  /// Called once by the stage builder right after creating the wall; each flag is true when that
  /// neighbour is open (outside the stage or not a wall). Fades in exactly one shadow, or none.
  void SetShadow(bool showBottom, bool showRight, bool showBottomRight);

  Engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer; }
  /// The world y of the wall's cell.
  float PosY() const { return posY; }

 protected:
  void OnCreated() override;

 private:
  Engine::SpriteRenderer* spriteRenderer = nullptr;
  float posY = 0.0f;
};

}  // namespace Game::Stage::Block
