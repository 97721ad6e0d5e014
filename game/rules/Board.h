#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/CellKind.h"
#include "game/rules/StageRecord.h"

namespace Game::Rules {

/// One press of a pad button, written as its letter in recorded solutions.
enum class Action : char {
  Left = 'L',
  Right = 'R',
  Clone = 'C',
  Switch = 'S',
};

/// The action written as `letter`, if it is one of L, R, C, S.
std::optional<Action> ActionOf(char letter);

/// The pad's enabled flags as the stage refreshes them: left and right share one flag.
struct PadFlags {
  bool Move = false;
  bool Clone = false;
  bool Switch = false;
  friend bool operator==(PadFlags, PadFlags) = default;
};

/// What happened, in the order the game does it. Entries are indices into the owner list (0 is
/// the stage's starting character, then each clone in the order made); cells are state indices.
enum class EventKind : std::uint8_t {
  /// Entry stepped one cell sideways into Cell; Count is the direction, -1 left or +1 right.
  Step,
  /// Entry was held in its Cell by what stands beside it (it still lets go of its parent and
  /// turns); Count is the direction it was pushed, as for Step.
  Hold,
  /// Entry fell Count cells down into Cell.
  Fall,
  /// Entry fell Count cells down to the border row (Cell) and left the stage.
  FallOut,
  /// A new character, Entry, entered Cell, Count cells above the owner.
  Clone,
  /// A clone request was refused: no clone left, no owner, or a wall closes the column.
  CantClone,
  /// The owner is not in the grid where the rules looked for it (the game logs an error).
  OwnerMissing,
  /// The owner role passed to Entry (the same one when it was alone), or to nobody (-1) when no
  /// live character was left to take it.
  Switch,
  /// The pad was refreshed to Pad.
  Pad,
  /// One goal was tested: Cell is its origin index, Entry the character on it or -1.
  Goal,
  /// Every goal held a character at the test just before: the stage is cleared.
  Clear,
  /// The ground of Cell vanished: the one standing on it stepped off (before gravity runs).
  Crumble,
};

struct Event {
  EventKind Kind = EventKind::Pad;
  std::int32_t Entry = -1;
  std::int32_t Cell = -1;
  std::int32_t Count = 0;
  PadFlags Pad{};
  friend bool operator==(const Event&, const Event&) = default;
};

enum class PhaseKind : std::uint8_t {
  /// A sideways step, or the whole of a clone or a switch request.
  Act,
  /// The gravity pass that follows a sideways step (the game runs it 0.24 s later).
  Gravity,
  /// The pad refresh and clear test once everything is at rest.
  Settle,
};

struct Turn;

/// A stage in play as a plain value: the grid with its border row, border columns and the
/// headroom above the stage, its ground (each cell's kind and state) apart from the characters
/// in the order they came into being, the current owner, the clones left and the cleared flag.
/// Nothing here knows of time or of scene objects; the game animates what Apply reports, the solver
/// searches copies, undo keeps copies.
///
/// Grid layout for a stage of Size (sx, sy) and clone limit L: width sx + 2, height sy + L + 3;
/// grid row 0 is a border row below the stage, rows 1..sy hold the stage, the L + 2 rows above it
/// start empty; columns 0 and sx + 1 are border columns. State index = row * width + column.
class Board {
 public:
  /// What a cell's ground may have become in play.
  enum CellState : std::uint8_t {
    /// A ground that vanishes after being stood on has vanished.
    GONE = 1,
  };

  /// The grid as a stage load leaves it: ground only, no character yet. `data` must outlive the
  /// board and every copy of it; with `stageId` it decides whether the switch button exists.
  Board(const StageRecord& data, int stageId);
  /// A board ready to play: the start character placed and the opening check run.
  static Board Start(const StageRecord& data, int stageId);

  /// A character enters the cell of origin index `originIdx`, replacing what it held, as the
  /// next entry of the owner list (the stage's starting character is entry 0 and the owner).
  void AddCharacter(int originIdx);

  /// What the owner model does with the request, whether or not its button is enabled (a
  /// pending press can reach it after the pad has changed). A move reports three phases (Act:
  /// the sideways step, Gravity, Settle); a clone or a switch one Act phase, refresh and clear
  /// test included. Every phase carries the board as it stands after it; this board ends as the
  /// last phase's.
  Turn Apply(Action action);
  /// The same as Apply without recording what happened: for searches.
  void Play(Action action);
  /// The refresh and clear test that runs when play starts or resumes, and that ends a move.
  Turn Check();
  /// The clear animation has ended: no clone is left from then on.
  void EndClear() { leftCloneNum = 0; }
  /// Whether a press of `action` is taken right now: not cleared, its button shown and enabled.
  bool IsEnabled(Action action) const;
  /// Presses each letter of `presses` in turn as the pad takes them; false (and the rest left
  /// unpressed) at the first press that would not be taken or at an unknown letter.
  bool Replay(std::string_view presses);

  /// The pad's flags as a refresh would set them now.
  PadFlags Pad() const;
  bool HasSwitchButton() const { return hasSwitchButton; }
  bool IsCleared() const { return cleared; }
  int LeftCloneNum() const { return leftCloneNum; }
  int CloneLimit() const { return data->CloneLimit; }
  int CurrentOwnerIdx() const { return currentOwnerIdx; }
  /// The owner's cell, or -1 when it fell out and nobody was left to take over.
  int OwnerCell() const;
  bool IsAnyPlayer() const;
  /// Characters still in the stage.
  int LiveCount() const;
  /// Cell of every owner-list entry, -1 for one that fell out.
  const std::vector<std::int16_t>& EntryCells() const { return entryCells; }
  /// The entry standing in `idx`, or -1 (empty, wall or outside the grid).
  int EntryAt(int idx) const;
  bool IsWall(int idx) const;
  /// The ground of `idx`; a wall outside the grid.
  CellKind Terrain(int idx) const;
  /// The state of the ground of `idx` (CellState flags), 0 outside the grid.
  std::uint8_t TerrainState(int idx) const;
  /// True only when the cell directly below entry `entry` is ground that holds it up (a wall, a
  /// crumbling floor still there, a clone gate under the stage's own character).
  bool IsGround(int entry) const;

  int Width() const { return width; }
  int Height() const { return height; }
  const StageRecord& Data() const { return *data; }
  /// This board reading `copy`, a record equal to its own: for a search that keeps its own copy
  /// of the stage while the one the board came from may be replaced or freed.
  Board On(const StageRecord& copy) const;
  int StateIdxByOriginIdx(int originIdx) const;

  /// The whole situation later presses depend on, packed for hashing.
  std::string Key() const;
  /// The grid without its border row and columns, top row first: 'O' the owner, 'c' any other
  /// character, else the ground's glyph (CellKinds; '.' for a ground that is gone); with
  /// `markGoals`, 'G' for an empty goal cell.
  std::vector<std::string> Rows(bool markGoals = false) const;
  /// The highest stage row (0 = bottom row of the stage) that holds a character, or -1.
  int HighestCharacterRow() const;

  friend bool operator==(const Board& a, const Board& b) {
    return a.data == b.data && a.hasSwitchButton == b.hasSwitchButton && a.cells == b.cells &&
           a.terrain == b.terrain && a.terrainState == b.terrainState &&
           a.entryCells == b.entryCells && a.currentOwnerIdx == b.currentOwnerIdx &&
           a.leftCloneNum == b.leftCloneNum && a.cleared == b.cleared;
  }

 private:
  class Recorder;

  static constexpr std::int16_t EMPTY = -1;

  void Run(Action action, Recorder* rec);
  void Move(int direction, Recorder* rec);
  void MoveX(int direction, Recorder* rec);
  /// The cells of vanishing ground that hold a character up, before a step.
  std::vector<int> StoodOn() const;
  /// Those of `stoodOn` whose character stepped off vanish.
  void Crumble(const std::vector<int>& stoodOn, Recorder* rec);
  void MoveY(Recorder* rec);
  void Clone(Recorder* rec);
  void SwitchOwner(Recorder* rec);
  void RemovePlayer(int entry, Recorder* rec);
  /// The end of every clone, switch, take-over and move: refresh the pad, then test for a clear.
  void SequenceEnd(Recorder* rec);
  void CheckClear(Recorder* rec);
  /// How far above `ownerCell` a clone would go, or -1 under a wall.
  int GetCloningCount(int ownerCell) const;
  /// IsCloneEnabled as a refresh computes it; `rec` hears of a missing owner.
  bool IsCloneEnabled(Recorder* rec) const;

  /// Whether entry `entry` moving by `direction` (0 for a fall) may enter `idx`.
  bool Open(int idx, int direction, int entry) const;

  const StageRecord* data;
  bool hasSwitchButton = false;
  int width = 0;
  int height = 0;
  /// The character in each cell, or EMPTY.
  std::vector<std::int16_t> cells;
  std::vector<CellKind> terrain;
  std::vector<std::uint8_t> terrainState;
  /// Whether any ground can vanish, so that a stage without any pays nothing for it.
  bool anyVanishing = false;
  std::vector<std::int16_t> entryCells;
  int currentOwnerIdx = 0;
  int leftCloneNum = 0;
  bool cleared = false;
};

struct Phase {
  PhaseKind Kind = PhaseKind::Act;
  std::vector<Event> Events;
  Board After;
};

/// What one request did, phase by phase.
struct Turn {
  std::vector<Phase> Phases;
  /// True when some character fell in the gravity pass (the game then plays "gravity" and waits
  /// for the fall before it settles).
  bool AnyFell() const;
};

}  // namespace Game::Rules
