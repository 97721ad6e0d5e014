#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Game::Input {
class InputListener;
}
namespace Game::Rules {
class Board;
}

namespace Game::Stage {

class GameSessionHolder;
class PlayerManager;

/// Brings the scene to a board at rest: every character and clone to its cell, the owner's look
/// onto the current owner alone, each goal marker entered where a character stands, the pad's
/// buttons and the clone count as the board has them. The start of play, the end of every move
/// and undo all go through Place. It touches only what differs: a character standing in its cell
/// or already on its way there, a marker that shows what it should and a count that is right are
/// left alone, so after a move, whose events have already drawn it all, Place changes nothing.
/// It never changes the board.
class BoardPresenter : public Engine::Component {
 public:
  /// Scene data: the session whose characters and markers are placed, who makes a character the
  /// board has and the scene lacks, and the pad (all outlive this component).
  GameSessionHolder* sessions = nullptr;
  PlayerManager* players = nullptr;
  Input::InputListener* inputListener = nullptr;

  /// Makes the scene show `board`. A character in the wrong place lets go of whatever it hangs
  /// under and of whatever hangs under it, and slides to its cell over `seconds`; one the board
  /// no longer has shrinks away over `seconds` and is destroyed; one the board has and the scene
  /// lacks (undo past a fall) grows in its cell over `seconds`, without a sound. A character
  /// hanging under the one it was made from stays there while both are where they belong. A
  /// marker entered here plays "goal" unless GoalController::IsGoalSoundDone says it has played.
  void Place(const Rules::Board& board, float seconds);

  /// The world position of state index `idx` of `board` (headroom and border cells too).
  static Engine::Vector3 CellPosition(const Rules::Board& board, int idx);

 protected:
  void OnCreated() override { SetWantsUpdate(false); }
};

}  // namespace Game::Stage
