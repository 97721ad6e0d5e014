#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/stage/StageData.h"

namespace StageTools {

/// One press of an on-screen button, written as its letter in recorded solutions.
enum class Action : char {
  Left = 'L',
  Right = 'R',
  Clone = 'C',
  Switch = 'S',
};

/// The game's rules on a stage without any timing: the grid with its border and the room above
/// the stage, every character stepping at once, the gravity pass, cloning on top of the owner's
/// stack, the owner list with its switching, the button states and the clear test. A press is
/// taken only when the game would take it: in play, with its button shown and enabled.
class StageSimulator {
 public:
  struct Rules {
    /// When the owner falls out and another character takes over, the game refreshes and tests
    /// for a clear at once, while the rest of the gravity pass is still to come. Turning this off
    /// shows whether a solution leans on that mid-fall test.
    bool ClearTestWhenOwnerFalls = true;
  };

  /// `stageId` decides whether the switch button exists (only above stage 3). `data` must
  /// outlive the simulator and every copy of it.
  StageSimulator(const Game::Stage::StageData& data, int stageId, Rules rules);
  StageSimulator(const Game::Stage::StageData& data, int stageId)
      : StageSimulator(data, stageId, Rules{}) {}

  /// Whether the button of `action` is on screen and enabled right now.
  bool IsEnabled(Action action) const;
  /// Presses the button; false (and nothing changes) when the press would be ignored.
  bool Apply(Action action);
  /// Presses each letter of `solution` in turn; false at the first press that is ignored or at an
  /// unknown letter.
  bool Replay(const std::string& solution);

  bool IsCleared() const { return cleared; }
  bool IsAnyPlayer() const;
  /// Characters still in the stage.
  int LiveCount() const;
  int LeftCloneNum() const { return leftCloneNum; }
  int CurrentOwnerIdx() const { return currentOwnerIdx; }
  /// Grid cell of every owner entry in creation order, -1 for one that fell out.
  const std::vector<int>& OwnerCells() const { return ownerCells; }
  int GridWidth() const { return width; }
  int GridHeight() const { return height; }

  /// The whole situation that later presses depend on, packed for hashing.
  std::string Key() const;
  /// The grid without its border columns and border row, top row first: '#' wall, '.' empty,
  /// 'O' the owner, 'c' any other character, 'G' an empty goal, 'o'/'g' a character on a goal.
  std::vector<std::string> Draw() const;
  /// The highest stage row (0 = bottom row of the stage) that holds a character, or -1.
  int HighestCharacterRow() const;

 private:
  static constexpr std::int16_t EMPTY = -1;
  static constexpr std::int16_t WALL = -2;

  int StateIdxByOriginIdx(int originIdx) const;
  bool IsOwnerLive(int entry) const;
  void Move(int direction);
  void MoveX(int direction);
  void MoveY();
  /// How far above `ownerCell` a clone would go, or -1 under a wall.
  int GetCloningCount(int ownerCell) const;
  void Clone();
  /// Moves the owner role on; true when someone live took it (the game then refreshes and tests
  /// for a clear).
  bool SwitchOwner();
  void RemovePlayer(int entry);
  void CheckClear();

  const Game::Stage::StageData* data;
  Rules rules;
  bool hasSwitchButton = false;
  int width = 0;
  int height = 0;
  std::vector<std::int16_t> cells;
  std::vector<int> ownerCells;
  int currentOwnerIdx = 0;
  int leftCloneNum = 0;
  bool cleared = false;
};

}  // namespace StageTools
