/*
 * Plays the stage rules on a grid: a request moves, clones or switches characters, and gravity,
 * pad flags and the clear test follow from it. Two tables must agree: cells maps a cell to the
 * entry standing there, and entryCells maps an entry to its cell, or to -1 once it has fallen out.
 * Apply and Play share Run; Apply passes a Recorder that gathers events and a copy of the board
 * per phase, while Play passes null and changes the board alike. Neither asks whether the request
 * is allowed: IsEnabled answers that, and Replay asks it before each press.
 */
#include "game/rules/Board.h"

#include "game/rules/CellKinds.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace Game::Rules {

/// Collects the events of one request and closes each phase with a copy of the board.
class Board::Recorder {
 public:
  explicit Recorder(Turn& turn) : turn(turn) {}
  void Add(Event event) { events.push_back(event); }
  void End(PhaseKind kind, const Board& after) {
    turn.Phases.push_back(Phase{kind, std::move(events), after});
    events.clear();
  }

 private:
  Turn& turn;
  std::vector<Event> events;
};

namespace {

// Does nothing without a recorder, so the rules run on the same path recorded or not.
template <typename Rec>
void Note(Rec* rec, EventKind kind, int entry, int cell, int count) {
  if (rec) rec->Add(Event{kind, entry, cell, count, {}});
}

}  // namespace

std::optional<Action> ActionOf(char letter) {
  switch (letter) {
    case 'L':
      return Action::Left;
    case 'R':
      return Action::Right;
    case 'C':
      return Action::Clone;
    case 'S':
      return Action::Switch;
    default:
      return std::nullopt;
  }
}

bool Turn::AnyFell() const {
  for (const Phase& phase : Phases) {
    if (phase.Kind != PhaseKind::Gravity) continue;
    for (const Event& event : phase.Events)
      if (event.Kind == EventKind::Fall || event.Kind == EventKind::FallOut) return true;
  }
  return false;
}

// Adds a border row below, a column on each side and CloneLimit + 2 rows above. A 5 by 4 stage
// with 2 clones is 7 wide and 9 high: three characters stacked on a block in board row 4 fill rows
// 5 to 7, and row 8 stays free. The record is kept by pointer and must outlive the board.
Board::Board(const StageRecord& data, int stageId)
    : data(&data),
      hasSwitchButton(data.HasSwitchButton(stageId)),
      width(data.Size.x + 2),
      height(data.Size.y + data.CloneLimit + 3),
      cells(static_cast<std::size_t>(width * height), EMPTY),
      terrain(static_cast<std::size_t>(width * height), CellKind::Empty),
      terrainState(static_cast<std::size_t>(width * height), 0),
      leftCloneNum(data.CloneLimit) {
  for (int idx = 0; idx < data.Size.x * data.Size.y; ++idx) {
    const CellKind kind = data.BlockDataList[static_cast<std::size_t>(idx)];
    terrain[static_cast<std::size_t>(StateIdxByOriginIdx(idx))] = kind;
    anyVanishing = anyVanishing || CellKinds::Of(kind).VanishesAfterStand;
  }
}

Board Board::Start(const StageRecord& data, int stageId) {
  Board board(data, stageId);
  board.AddCharacter(data.StartBlockIdx);
  // The turn is dropped, but the check must run: a start that already covers the goals sets
  // `cleared`.
  board.Check();
  return board;
}

Board Board::On(const StageRecord& copy) const {
  Board board = *this;
  board.data = &copy;
  return board;
}

// Skips the border row and left column, plus two border cells per full row before. With Size.x 5
// and width 7, index 7 (row 1, column 2) gives 7 + 7 + 2 + 1 = 17, which is row 2, column 3.
int Board::StateIdxByOriginIdx(int originIdx) const {
  return originIdx + width + 2 * (originIdx / data->Size.x) + 1;
}

void Board::AddCharacter(int originIdx) {
  const int idx = StateIdxByOriginIdx(originIdx);
  const int replaced = cells[static_cast<std::size_t>(idx)];
  // Without this, two entries would claim the same cell.
  if (replaced >= 0) entryCells[static_cast<std::size_t>(replaced)] = -1;
  cells[static_cast<std::size_t>(idx)] = static_cast<std::int16_t>(entryCells.size());
  entryCells.push_back(static_cast<std::int16_t>(idx));
}

// ---- requests ------------------------------------------------------------------------------

Turn Board::Apply(Action action) {
  Turn turn;
  Recorder rec(turn);
  Run(action, &rec);
  return turn;
}

void Board::Play(Action action) {
  Run(action, nullptr);
}

// Stops at the first unknown letter or disabled request, and the presses before it stay played. A
// press after a clear is refused; an empty string succeeds.
bool Board::Replay(std::string_view presses) {
  for (const char letter : presses) {
    const std::optional<Action> action = ActionOf(letter);
    if (!action || !IsEnabled(*action)) return false;
    Play(*action);
  }
  return true;
}

Turn Board::Check() {
  Turn turn;
  Recorder rec(turn);
  SequenceEnd(&rec);
  rec.End(PhaseKind::Settle, *this);
  return turn;
}

void Board::Run(Action action, Recorder* rec) {
  switch (action) {
    case Action::Left:
      Move(-1, rec);
      return;
    case Action::Right:
      Move(1, rec);
      return;
    case Action::Clone:
      Clone(rec);
      break;
    case Action::Switch:
      SwitchOwner(rec);
      break;
  }
  // Left and right close their own phases in Move; a clone or switch is one Act phase, with its
  // pad and goal events inside.
  if (rec) rec->End(PhaseKind::Act, *this);
}

void Board::Move(int direction, Recorder* rec) {
  if (anyVanishing) {
    // Taken before the step, while the characters still stand over the floor they may leave.
    // Crumble then runs before gravity, so floor lost in this move is already open when characters
    // fall.
    const std::vector<int> stoodOn = StoodOn();
    MoveX(direction, rec);
    Crumble(stoodOn, rec);
  } else {
    MoveX(direction, rec);
  }
  if (rec) rec->End(PhaseKind::Act, *this);
  MoveY(rec);
  if (rec) rec->End(PhaseKind::Gravity, *this);
  SequenceEnd(rec);
  if (rec) rec->End(PhaseKind::Settle, *this);
}

void Board::MoveX(int direction, Recorder* rec) {
  // Each row is scanned from the side the characters move towards, so the leading character of
  // a line vacates its cell before the one behind it is tested and the line moves as one.
  for (int r = 0; r < height; ++r) {
    for (int k = 0; k < width; ++k) {
      const int idx = r * width + (direction < 0 ? k : width - 1 - k);
      const std::int16_t entry = cells[static_cast<std::size_t>(idx)];
      if (entry < 0) continue;
      const int target = idx + direction;
      if (cells[static_cast<std::size_t>(target)] != EMPTY || !Open(target, direction, entry)) {
        Note(rec, EventKind::Hold, entry, idx, direction);
        continue;
      }
      // The target lies on the side already scanned, so nobody steps twice in one pass.
      cells[static_cast<std::size_t>(target)] = entry;
      cells[static_cast<std::size_t>(idx)] = EMPTY;
      entryCells[static_cast<std::size_t>(entry)] = static_cast<std::int16_t>(target);
      Note(rec, EventKind::Step, entry, target, direction);
    }
  }
}

std::vector<int> Board::StoodOn() const {
  std::vector<int> under;
  for (const int cell : entryCells) {
    if (cell < width) continue;
    const int below = cell - width;
    const auto at = static_cast<std::size_t>(below);
    if (CellKinds::Of(terrain[at]).VanishesAfterStand && !(terrainState[at] & GONE))
      under.push_back(below);
  }
  return under;
}

void Board::Crumble(const std::vector<int>& stoodOn, Recorder* rec) {
  // Only a step off it crumbles the floor: one held in place, or one whose cell another
  // character stepped into, still stands on it.
  for (const int below : stoodOn) {
    // With width 7, characters in 17 and 18 step left to 16 and 17. Floor 10 is still stood on,
    // now by the second one; floor 11 crumbles.
    if (cells[static_cast<std::size_t>(below + width)] != EMPTY) continue;
    terrainState[static_cast<std::size_t>(below)] |= GONE;
    Note(rec, EventKind::Crumble, -1, below, 0);
  }
}

void Board::MoveY(Recorder* rec) {
  // Lower rows settle first, so everything lands on blocks that are already at rest.
  for (int idx = 0; idx < width * height; ++idx) {
    const std::int16_t entry = cells[static_cast<std::size_t>(idx)];
    if (entry < 0) continue;
    int j = idx;
    int fallen = 0;
    while (true) {
      j -= width;
      // With width 7, a character in 24 over open 17 and blocked 10 stops at j = 10 with fallen =
      // 1 and lands in 17. If 17, 10 and 3 are all open, j ends at -4, which means it fell out.
      if (j < 0 || cells[static_cast<std::size_t>(j)] != EMPTY || !Open(j, 0, entry)) break;
      ++fallen;
    }
    if (fallen == 0) continue;
    // Emptied before RemovePlayer, whose clear test must not find this character on a goal.
    cells[static_cast<std::size_t>(idx)] = EMPTY;
    const int landing = j + width;
    if (j >= 0) {
      cells[static_cast<std::size_t>(landing)] = entry;
      entryCells[static_cast<std::size_t>(entry)] = static_cast<std::int16_t>(landing);
      Note(rec, EventKind::Fall, entry, landing, fallen);
      continue;
    }
    // Through the border row and out of the stage. When the owner leaves and someone takes
    // over, the refresh and clear test run right then, before the rest of this pass.
    Note(rec, EventKind::FallOut, entry, landing, fallen);
    RemovePlayer(entry, rec);
  }
}

void Board::Clone(Recorder* rec) {
  if (leftCloneNum <= 0) {
    Note(rec, EventKind::CantClone, -1, -1, 0);
    return;
  }
  const int ownerCell = OwnerCell();
  if (ownerCell < 0) {
    Note(rec, EventKind::OwnerMissing, currentOwnerIdx, -1, 0);
    Note(rec, EventKind::CantClone, -1, -1, 0);
    return;
  }
  const int count = GetCloningCount(ownerCell);
  if (count == -1) {
    Note(rec, EventKind::CantClone, -1, -1, 0);
    return;
  }
  const int target = ownerCell + count * width;
  const auto entry = static_cast<std::int16_t>(entryCells.size());
  cells[static_cast<std::size_t>(target)] = entry;
  entryCells.push_back(static_cast<std::int16_t>(target));
  // Taken off before SequenceEnd, whose pad flags read the count.
  --leftCloneNum;
  Note(rec, EventKind::Clone, entry, target, count);
  SequenceEnd(rec);
}

// How many rows above the owner the clone appears, or -1 when the ground there refuses it. With
// width 7, an owner in 17 and a character in 24, cell 31 is the first without a character, so the
// count is 2.
int Board::GetCloningCount(int ownerCell) const {
  const auto clone = static_cast<int>(entryCells.size());
  for (int k = 1;; ++k) {
    const int idx = ownerCell + k * width;
    assert(idx < width * height && "the room above the stage holds every stack");
    if (cells[static_cast<std::size_t>(idx)] >= 0) continue;
    return Open(idx, 0, clone) ? k : -1;
  }
}

// Asks the ground alone; callers test for characters themselves. Direction 0 means vertical, -1
// and 1 a sideways step. Crumbled ground is open whatever its kind, because terrain keeps the kind
// it was loaded with.
bool Board::Open(int idx, int direction, int entry) const {
  const auto at = static_cast<std::size_t>(idx);
  if (terrainState[at] & GONE) return true;
  return direction == 0 ? CellKinds::FallsThrough(terrain[at], entry)
                        : CellKinds::Enterable(terrain[at], direction, entry);
}

void Board::SwitchOwner(Recorder* rec) {
  // The live test comes before the way-round test: a lone owner takes the role again.
  const int n = static_cast<int>(entryCells.size());
  int i = currentOwnerIdx;
  // Walks round from the entry after the owner. With 3 entries, owner 2 and entry 0 fallen, i
  // becomes 0, then 1, which takes over if alive. With nobody left the walk ends at the old owner,
  // whose number stays, and -1 is noted.
  while (n > 0) {
    i = (i + 1) % n;
    if (entryCells[static_cast<std::size_t>(i)] >= 0) {
      currentOwnerIdx = i;
      Note(rec, EventKind::Switch, i, entryCells[static_cast<std::size_t>(i)], 0);
      SequenceEnd(rec);
      return;
    }
    if (i == currentOwnerIdx) break;
  }
  Note(rec, EventKind::Switch, -1, -1, 0);
}

void Board::RemovePlayer(int entry, Recorder* rec) {
  // Marked before the switch, or the owner that just fell could be chosen again. The slot stays in
  // the list, so the other entries keep their numbers.
  entryCells[static_cast<std::size_t>(entry)] = -1;
  if (entry == currentOwnerIdx) SwitchOwner(rec);
}

void Board::SequenceEnd(Recorder* rec) {
  const PadFlags pad{IsAnyPlayer(), IsCloneEnabled(rec),
                     IsAnyPlayer() && leftCloneNum < data->CloneLimit};
  if (rec) rec->Add(Event{EventKind::Pad, -1, -1, 0, pad});
  CheckClear(rec);
}

void Board::CheckClear(Recorder* rec) {
  // Every goal is visited, also after an empty one: the test doubles as the goal markers'
  // refresh.
  bool result = true;
  for (const std::int32_t goal : data->GoalBlockIdxList) {
    const int entry = EntryAt(StateIdxByOriginIdx(goal));
    // The cell here is the index in the stage record, not a board cell as in the step and fall
    // events.
    Note(rec, EventKind::Goal, entry, goal, 0);
    if (entry < 0) result = false;
  }
  if (!result) return;
  // Later tests in the same move do not take this back, so a clear in the middle of a fall holds
  // even if a goal is empty at the end.
  cleared = true;
  Note(rec, EventKind::Clear, -1, -1, 0);
}

bool Board::IsCloneEnabled(Recorder* rec) const {
  if (!IsAnyPlayer() || leftCloneNum <= 0) return false;
  const int ownerCell = OwnerCell();
  if (ownerCell < 0) {
    Note(rec, EventKind::OwnerMissing, currentOwnerIdx, -1, 0);
    return false;
  }
  return GetCloningCount(ownerCell) != -1;
}

// ---- views ---------------------------------------------------------------------------------

PadFlags Board::Pad() const {
  // The same rules as the Pad event in SequenceEnd; change both together. With no recorder, asking
  // notes nothing.
  return {IsAnyPlayer(), IsCloneEnabled(nullptr), IsAnyPlayer() && leftCloneNum < data->CloneLimit};
}

bool Board::IsEnabled(Action action) const {
  if (cleared) return false;
  const PadFlags pad = Pad();
  switch (action) {
    case Action::Left:
    case Action::Right:
      return pad.Move;
    case Action::Clone:
      return pad.Clone;
    case Action::Switch:
      return hasSwitchButton && pad.Switch;
  }
  return false;
}

int Board::OwnerCell() const {
  if (currentOwnerIdx < 0 || currentOwnerIdx >= static_cast<int>(entryCells.size())) return -1;
  return entryCells[static_cast<std::size_t>(currentOwnerIdx)];
}

bool Board::IsAnyPlayer() const {
  return std::any_of(entryCells.begin(), entryCells.end(), [](int cell) { return cell >= 0; });
}

int Board::LiveCount() const {
  return static_cast<int>(
      std::count_if(entryCells.begin(), entryCells.end(), [](int cell) { return cell >= 0; }));
}

int Board::EntryAt(int idx) const {
  if (idx < 0 || idx >= width * height) return -1;
  return cells[static_cast<std::size_t>(idx)];
}

// Outside the board the answer is no, whereas Terrain reports a wall there.
bool Board::IsWall(int idx) const {
  return idx >= 0 && idx < width * height &&
         terrain[static_cast<std::size_t>(idx)] == CellKind::Wall;
}

CellKind Board::Terrain(int idx) const {
  if (idx < 0 || idx >= width * height) return CellKind::Wall;
  return terrain[static_cast<std::size_t>(idx)];
}

std::uint8_t Board::TerrainState(int idx) const {
  if (idx < 0 || idx >= width * height) return 0;
  return terrainState[static_cast<std::size_t>(idx)];
}

// True only when the ground itself carries the entry: one standing on another character gives
// false, and so does one that fell out.
bool Board::IsGround(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(entryCells.size())) return false;
  const int cell = entryCells[static_cast<std::size_t>(entry)];
  const int below = cell - width;
  return cell >= 0 && below >= 0 && cells[static_cast<std::size_t>(below)] == EMPTY &&
         !Open(below, 0, entry);
}

// Compare keys of one stage only, since the terrain kinds are not written. The clone count is left
// out because each clone adds an entry and takes one off the count, so the number of entries fixes
// it.
std::string Board::Key() const {
  std::string key;
  key.reserve(5 + entryCells.size() * 2);
  auto put = [&](int value) {
    // Low byte first: 300 gives the bytes 44 and 1, and the -1 of a fallen entry gives 255 twice.
    key.push_back(static_cast<char>(value & 0xff));
    key.push_back(static_cast<char>((value >> 8) & 0xff));
  };
  // A clear can come mid-move with the same final positions as a move that does not clear.
  key.push_back(cleared ? 1 : 0);
  put(currentOwnerIdx);
  put(static_cast<int>(entryCells.size()));
  for (const int cell : entryCells) put(cell);
  // Only changed ground is written, so stages whose ground never changes pay nothing for it.
  for (int idx = 0; idx < width * height; ++idx) {
    const std::uint8_t state = terrainState[static_cast<std::size_t>(idx)];
    if (state == 0) continue;
    put(idx);
    key.push_back(static_cast<char>(state));
  }
  return key;
}

std::vector<std::string> Board::Rows(bool markGoals) const {
  std::vector<bool> isGoal(cells.size(), false);
  if (markGoals)
    for (const int goal : data->GoalBlockIdxList)
      isGoal[static_cast<std::size_t>(StateIdxByOriginIdx(goal))] = true;
  const int ownerCell = OwnerCell();
  std::vector<std::string> rows;
  // Row 0 and the two outer columns are the border, which nothing ever rests in.
  for (int r = height - 1; r >= 1; --r) {
    std::string row;
    for (int c = 1; c < width - 1; ++c) {
      const auto idx = static_cast<std::size_t>(r * width + c);
      const CellKind kind = (terrainState[idx] & GONE) ? CellKind::Empty : terrain[idx];
      if (cells[idx] >= 0)
        row.push_back(static_cast<int>(idx) == ownerCell ? 'O' : 'c');
      else if (isGoal[idx] && kind == CellKind::Empty)
        row.push_back('G');
      else
        row.push_back(CellKinds::Of(kind).Glyph);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Counts stage rows without the border: with width 7, cell 17 gives 17 / 7 - 1 = 1. Characters
// stacked above the stage give rows past its top, and -1 means nobody is left.
int Board::HighestCharacterRow() const {
  int highest = -1;
  for (const int cell : entryCells)
    if (cell >= 0) highest = std::max(highest, cell / width - 1);
  return highest;
}

}  // namespace Game::Rules
