#pragma once
#include "engine/core/Component.h"
#include "game/input/Direction.h"

namespace Game::Stage::Block {

/// Anything that stands for a cell of the stage grid on screen: a character or a ground. What
/// may enter or fall through a cell is the rules' business (Rules::Board, Rules::CellKinds); the
/// three answers below only describe the block. The board has already changed when the stage
/// manager calls MoveX or MoveY; those only animate.
class BlockController : public Engine::Component {
 public:
  /// True: the block occupies its cell; nothing moves or falls into it.
  virtual bool IsCollision() = 0;
  /// True: the block takes part in every sideways move.
  virtual bool IsMovableX() = 0;
  /// True: the block falls under gravity.
  virtual bool IsMovableY() = 0;
  /// Plays the block's appearance.
  virtual void Show() = 0;
  /// Plays the block's disappearance (after a clear).
  virtual void Hide() = 0;
  /// The grid has moved the block one cell in `direction`; animate the step.
  virtual void MoveX(Input::Direction direction) = 0;
  /// The grid has moved the block `count` cells down; animate the fall.
  virtual void MoveY(int count) = 0;
  /// The block fell below the stage and has left the grid; called GRAVITY_ANIM_DURATION after
  /// its last fall began.
  virtual void OnFalled() = 0;

 protected:
  BlockController() = default;
};

}  // namespace Game::Stage::Block
