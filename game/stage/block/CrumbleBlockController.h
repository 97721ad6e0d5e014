#pragma once
#include "game/stage/block/WallBlockController.h"

namespace Engine {
struct Sprite;
}

namespace Game::Stage::Block {

/// A crumbling floor: shown and hidden like a wall, and gone when the rules say it crumbled. It
/// falls apart with a sound and a few fragments; undo puts it back.
class CrumbleBlockController : public WallBlockController {
 public:
  /// Template data: the picture of one falling fragment.
  const Engine::Sprite* fragment = nullptr;

  /// Fragments thrown when the floor gives way, how far they fall (cells) and for how long.
  static constexpr int FRAGMENTS = 5;
  static constexpr float FRAGMENT_FALL = 2.5f;
  static constexpr float FRAGMENT_DURATION = 0.5f;
  static constexpr float VANISH_DURATION = 0.12f;
  static constexpr float RESTORE_DURATION = 0.2f;

  /// The floor gives way: a sound, the fragments, the picture gone.
  void Crumble();
  /// Undo's picture of the floor: back in place, or gone without a sound.
  void SetGone(bool value);
  bool IsGone() const { return gone; }

 private:
  bool gone = false;
};

}  // namespace Game::Stage::Block
