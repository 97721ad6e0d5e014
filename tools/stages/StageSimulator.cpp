/*
 * Plays a stage press by press on a flat grid with a border column on each side, a border row
 * below and spare rows on top. A press must pass the button test before it moves, clones or hands
 * over control. Each character is stored twice: its number in the grid cell, and its cell in the
 * owner list at that number, so a change must update both. A sideways step may enter a border
 * column; the gravity pass that follows drops the character out before another step could leave
 * the row. A fallen character keeps its entry as -1, so the numbers stay stable.
 */
#include "tools/stages/StageSimulator.h"

#include <algorithm>
#include <cassert>

namespace StageTools {

using Game::Stage::StageBlock;

// Members are initialised in declaration order, so width and height are ready when cells is sized.
// A clone raises the highest occupied row by at most one, so characters get no higher than grid
// row Size.y + CloneLimit, with two rows to spare.
StageSimulator::StageSimulator(const Game::Stage::StageData& data, int stageId, Rules rules)
    : data(&data),
      rules(rules),
      hasSwitchButton(stageId > 3),
      width(data.Size.x + 2),
      height(data.Size.y + data.CloneLimit + 3),
      cells(static_cast<std::size_t>(width * height), EMPTY),
      leftCloneNum(data.CloneLimit) {
  for (int idx = 0; idx < data.Size.x * data.Size.y; ++idx) {
    if (data.BlockDataList[static_cast<std::size_t>(idx)] == StageBlock::Wall) {
      cells[static_cast<std::size_t>(StateIdxByOriginIdx(idx))] = WALL;
    }
  }
  // The player appears on its start cell as it stands; no gravity runs until the first move.
  const int start = StateIdxByOriginIdx(data.StartBlockIdx);
  cells[static_cast<std::size_t>(start)] = 0;
  ownerCells.push_back(start);
  // Play begins with a clear test, so a start on the only goal is cleared at once.
  CheckClear();
}

// Adds one to the row and one to the column. With Size.x 5 and width 7, index 7 (row 1, column 2)
// becomes 7 + 7 + 2 + 1 = 17, which is row 2, column 3 of the grid.
int StageSimulator::StateIdxByOriginIdx(int originIdx) const {
  return originIdx + width + 2 * (originIdx / data->Size.x) + 1;
}

bool StageSimulator::IsOwnerLive(int entry) const {
  return ownerCells[static_cast<std::size_t>(entry)] >= 0;
}

bool StageSimulator::IsAnyPlayer() const {
  return std::any_of(ownerCells.begin(), ownerCells.end(), [](int cell) { return cell >= 0; });
}

int StageSimulator::LiveCount() const {
  return static_cast<int>(
      std::count_if(ownerCells.begin(), ownerCells.end(), [](int cell) { return cell >= 0; }));
}

bool StageSimulator::IsEnabled(Action action) const {
  if (cleared || !IsAnyPlayer()) {
    return false;
  }
  switch (action) {
    case Action::Left:
    case Action::Right:
      return true;
    case Action::Clone: {
      if (leftCloneNum <= 0) {
        return false;
      }
      const int ownerCell = ownerCells[static_cast<std::size_t>(currentOwnerIdx)];
      return ownerCell >= 0 && GetCloningCount(ownerCell) != -1;
    }
    // Switching needs at least one clone made, even if that clone has since fallen out.
    case Action::Switch:
      return hasSwitchButton && leftCloneNum < data->CloneLimit;
  }
  // Reached when a letter cast to Action names no button, so that press is refused.
  return false;
}

bool StageSimulator::Apply(Action action) {
  if (!IsEnabled(action)) {
    return false;
  }
  switch (action) {
    case Action::Left:
      Move(-1);
      break;
    case Action::Right:
      Move(1);
      break;
    case Action::Clone:
      Clone();
      break;
    case Action::Switch:
      if (SwitchOwner()) {
        CheckClear();
      }
      break;
  }
  return true;
}

// Presses before a refused one stay applied. A cleared stage refuses further letters, so surplus
// ones give false.
bool StageSimulator::Replay(const std::string& solution) {
  for (const char letter : solution) {
    if (letter != 'L' && letter != 'R' && letter != 'C' && letter != 'S') {
      return false;
    }
    if (!Apply(static_cast<Action>(letter))) {
      return false;
    }
  }
  return true;
}

void StageSimulator::Move(int direction) {
  MoveX(direction);
  MoveY();
  CheckClear();
}

void StageSimulator::MoveX(int direction) {
  // Each row is scanned from the side the characters move towards, so the leading character of
  // a line vacates its cell before the one behind it is tested and the line moves as one.
  for (int r = 0; r < height; ++r) {
    for (int k = 0; k < width; ++k) {
      const int idx = r * width + (direction < 0 ? k : width - 1 - k);
      const std::int16_t block = cells[static_cast<std::size_t>(idx)];
      if (block < 0) {
        continue;
      }
      const int target = idx + direction;
      if (cells[static_cast<std::size_t>(target)] != EMPTY) {
        continue;
      }
      cells[static_cast<std::size_t>(target)] = block;
      cells[static_cast<std::size_t>(idx)] = EMPTY;
      ownerCells[static_cast<std::size_t>(block)] = target;
    }
  }
}

void StageSimulator::MoveY() {
  // Lower rows settle first, so everything lands on blocks that are already at rest.
  for (int idx = 0; idx < width * height; ++idx) {
    const std::int16_t block = cells[static_cast<std::size_t>(idx)];
    if (block < 0) {
      continue;
    }
    int j = idx;
    int fallen = 0;
    while (true) {
      j -= width;
      if (j < 0 || cells[static_cast<std::size_t>(j)] != EMPTY) {
        break;
      }
      ++fallen;
    }
    if (fallen == 0) {
      continue;
    }
    cells[static_cast<std::size_t>(idx)] = EMPTY;
    // j has stopped one row below the landing cell, or below zero when nothing was under the
    // character. From cell 24 with width 7, an empty 17 and a wall at 10 give j = 10 and a landing
    // at 17.
    if (j >= 0) {
      cells[static_cast<std::size_t>(j + width)] = block;
      ownerCells[static_cast<std::size_t>(block)] = j + width;
      continue;
    }
    // Through the border row and out of the stage. When the owner leaves and someone takes
    // over, the game tests for a clear right then, before the rest of this pass has run.
    RemovePlayer(block);
  }
}

// Climbs through the characters stacked above, so a clone lands on top of them: with two above the
// owner it returns 3.
int StageSimulator::GetCloningCount(int ownerCell) const {
  for (int k = 1;; ++k) {
    const int idx = ownerCell + k * width;
    assert(idx < width * height && "the room above the stage holds every stack");
    const std::int16_t block = cells[static_cast<std::size_t>(idx)];
    if (block == EMPTY) {
      return k;
    }
    if (block == WALL) {
      return -1;
    }
  }
}

void StageSimulator::Clone() {
  // Relies on IsEnabled having ruled out a wall overhead, since -1 would aim a row below the
  // owner. The new number is the list's size before the push, and control stays with the current
  // owner.
  const int ownerCell = ownerCells[static_cast<std::size_t>(currentOwnerIdx)];
  const int target = ownerCell + GetCloningCount(ownerCell) * width;
  const auto entry = static_cast<std::int16_t>(ownerCells.size());
  cells[static_cast<std::size_t>(target)] = entry;
  ownerCells.push_back(target);
  --leftCloneNum;
  CheckClear();
}

bool StageSimulator::SwitchOwner() {
  const int n = static_cast<int>(ownerCells.size());
  int i = currentOwnerIdx;
  while (true) {
    // The live test comes before the full-circle test, so a lone live owner gets the role back and
    // the result is true; false means nobody is left.
    i = (i + 1) % n;
    if (IsOwnerLive(i)) {
      break;
    }
    if (i == currentOwnerIdx) {
      return false;
    }
  }
  currentOwnerIdx = i;
  return true;
}

void StageSimulator::RemovePlayer(int entry) {
  ownerCells[static_cast<std::size_t>(entry)] = -1;
  if (entry == currentOwnerIdx && SwitchOwner() && rules.ClearTestWhenOwnerFalls) {
    CheckClear();
  }
}

// Once set, cleared stays set, which keeps a clear found mid-fall after the characters have
// dropped further.
void StageSimulator::CheckClear() {
  const bool allHeld = std::all_of(
      data->GoalBlockIdxList.begin(), data->GoalBlockIdxList.end(),
      [&](int goal) { return cells[static_cast<std::size_t>(StateIdxByOriginIdx(goal))] >= 0; });
  cleared = cleared || allHeld;
}

// The clones left need no bytes of their own: each clone adds one entry, so the key's length tells
// them. Two bytes keep values from -1 to 65534 apart.
std::string StageSimulator::Key() const {
  std::string key;
  key.reserve(3 + ownerCells.size() * 2);
  auto put = [&](int value) {
    key.push_back(static_cast<char>(value & 0xff));
    key.push_back(static_cast<char>((value >> 8) & 0xff));
  };
  // A clear can happen mid-move with the same final positions as a move that does not clear.
  key.push_back(cleared ? 1 : 0);
  put(currentOwnerIdx);
  for (const int cell : ownerCells) {
    put(cell);
  }
  return key;
}

std::vector<std::string> StageSimulator::Draw() const {
  std::vector<bool> isGoal(cells.size(), false);
  for (const int goal : data->GoalBlockIdxList) {
    isGoal[static_cast<std::size_t>(StateIdxByOriginIdx(goal))] = true;
  }
  std::vector<std::string> rows;
  for (int r = height - 1; r >= 1; --r) {
    std::string row;
    for (int c = 1; c <= data->Size.x; ++c) {
      const int idx = r * width + c;
      const std::int16_t block = cells[static_cast<std::size_t>(idx)];
      if (block == WALL) {
        row.push_back('#');
      } else if (block >= 0) {
        row.push_back(block == currentOwnerIdx ? 'O' : 'c');
      } else {
        row.push_back(isGoal[static_cast<std::size_t>(idx)] ? 'G' : '.');
      }
    }
    rows.push_back(row);
  }
  return rows;
}

int StageSimulator::HighestCharacterRow() const {
  int highest = -1;
  for (const int cell : ownerCells) {
    if (cell >= 0) {
      highest = std::max(highest, cell / width - 1);
    }
  }
  return highest;
}

}  // namespace StageTools
