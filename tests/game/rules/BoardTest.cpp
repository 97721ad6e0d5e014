#include "game/rules/Board.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/game/stage/InlineStage.h"

namespace Game::Rules {
namespace {

using Strings = std::vector<std::string>;

constexpr auto StageFromMap = &StackstepTests::InlineStage::FromMap;

// "LRCS" with '-' where that press would not be taken.
std::string Presses(const Board& board) {
  std::string out;
  for (const Action action : {Action::Left, Action::Right, Action::Clone, Action::Switch})
    out += board.IsEnabled(action) ? static_cast<char>(action) : '-';
  return out;
}

std::string Describe(const Event& e) {
  const std::string entry = std::to_string(e.Entry);
  const char* way = e.Count < 0 ? "<" : e.Count > 0 ? ">" : "?";
  switch (e.Kind) {
    case EventKind::Step:
      return "s" + entry + way;
    case EventKind::Hold:
      return "h" + entry + way;
    case EventKind::Fall:
      return "f" + entry + ":" + std::to_string(e.Count);
    case EventKind::FallOut:
      return "out" + entry + ":" + std::to_string(e.Count);
    case EventKind::Clone:
      return "clone" + entry + "+" + std::to_string(e.Count);
    case EventKind::CantClone:
      return "cant";
    case EventKind::OwnerMissing:
      return "missing" + entry;
    case EventKind::Switch:
      return "switch" + entry;
    case EventKind::Pad:
      return std::string("pad:") + (e.Pad.Move ? 'M' : '-') + (e.Pad.Clone ? 'C' : '-') +
             (e.Pad.Switch ? 'S' : '-');
    case EventKind::Goal:
      return "goal" + std::to_string(e.Cell) + "=" + entry;
    case EventKind::Clear:
      return "clear";
    case EventKind::Crumble:
      return "crumble" + std::to_string(e.Cell);
  }
  return "?";
}

// One line a phase: "act: s0> h1>" (stepped, held; the way the move pushed), "gravity: f0:1",
// "settle: pad:M-- goal7=-1".
Strings Describe(const Turn& turn) {
  Strings lines;
  for (const Phase& phase : turn.Phases) {
    std::string line = phase.Kind == PhaseKind::Act       ? "act:"
                       : phase.Kind == PhaseKind::Gravity ? "gravity:"
                                                          : "settle:";
    for (const Event& event : phase.Events) line += " " + Describe(event);
    lines.push_back(line);
  }
  return lines;
}

void PlayAll(Board& board, const std::string& presses) {
  for (const char letter : presses) board.Apply(static_cast<Action>(letter));
}

struct PositionCase {
  const char* name;
  std::string map;
  int cloneLimit;
  int stageId;
  /// Applied one by one whether or not their buttons are enabled.
  std::string presses;
  /// Rows(true) afterwards: the whole grid but its border, headroom included.
  Strings rows;
  /// Presses() afterwards.
  std::string enabled;
  int owner;
  int clonesLeft;
  bool cleared;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
  *os << c.name;
}

class BoardPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(BoardPositionTest, EndsAsTheGameWould) {
  const PositionCase& c = GetParam();
  const Stage::StageData data = StageFromMap(c.map, c.cloneLimit);
  Board board = Board::Start(data, c.stageId);
  PlayAll(board, c.presses);

  EXPECT_EQ(board.Rows(true), c.rows);
  EXPECT_EQ(Presses(board), c.enabled);
  EXPECT_EQ(board.CurrentOwnerIdx(), c.owner);
  EXPECT_EQ(board.LeftCloneNum(), c.clonesLeft);
  EXPECT_EQ(board.IsCleared(), c.cleared);

  // The search's unrecorded presses end on the very same board.
  Board played = Board::Start(data, c.stageId);
  for (const char letter : c.presses) played.Play(static_cast<Action>(letter));
  EXPECT_TRUE(played == board);
  EXPECT_EQ(played.Key(), board.Key());
}

INSTANTIATE_TEST_SUITE_P(
    Presses, BoardPositionTest,
    ::testing::Values(
        // The clone stands on the owner; the ledge stops it, and it drops where the owner was.
        PositionCase{"StackSteppingUnderALedge",
                     ".#...\nS...G\n#####\n",
                     1,
                     4,
                     "CR",
                     {".....", ".....", ".....", ".#...", "cO..G", "#####"},
                     "LR-S",
                     0,
                     0,
                     false},
        // Without the ledge the stack walks as one.
        PositionCase{"StackWalksAsOne",
                     ".....\nS...G\n#####\n",
                     1,
                     4,
                     "CR",
                     {".....", ".....", ".....", ".c...", ".O..G", "#####"},
                     "LR-S",
                     0,
                     0,
                     false},
        // A line of touching characters moves together when the leading one has room.
        PositionCase{"LineMovesTogetherOntoTheGoal",
                     "#...\n.S.G\n####\n",
                     1,
                     4,
                     "CLRR",
                     {"....", "....", "....", "#...", "..Oc", "####"},
                     "----",
                     0,
                     0,
                     true},
        // A wall in front of the leader holds back the whole line.
        PositionCase{"WallHoldsTheLine",
                     "#.G#\n.S.#\n####\n",
                     1,
                     4,
                     "CLRR",
                     {"....", "....", "....", "#.G#", ".Oc#", "####"},
                     "LR-S",
                     0,
                     0,
                     false},
        // The owner steps into the border and falls out; the clone takes over at once.
        PositionCase{"OwnerPushedIntoTheBorder",
                     "#...\n.S.G\n####\n",
                     1,
                     4,
                     "CLL",
                     {"....", "....", "....", "#...", "O..G", "####"},
                     "LR-S",
                     1,
                     0,
                     false},
        // A tower over a pit stays a tower: the lowest character falls first.
        PositionCase{"TowerFallsIntoAPit",
                     "S..G\n#.##\n####\n",
                     2,
                     4,
                     "CCR",
                     {"....", "....", "....", ".c..", ".c.G", "#O##", "####"},
                     "LR-S",
                     0,
                     0,
                     false},
        // A one-way cell is solid for a move against its arrow, so the step is held.
        PositionCase{"OneWayLeftHoldsAMoveRight",
                     "S<G\n###\n",
                     0,
                     4,
                     "R",
                     {"...", "...", "O<G", "###"},
                     "LR--",
                     0,
                     0,
                     false},
        PositionCase{"OneWayRightHoldsAMoveLeft",
                     "G>S\n###\n",
                     0,
                     4,
                     "L",
                     {"...", "...", "G>O", "###"},
                     "LR--",
                     0,
                     0,
                     false},
        // With the arrow the character walks through it and on to the goal.
        PositionCase{"OneWayRightLetsAMoveRightThrough",
                     "S>G\n###\n",
                     0,
                     4,
                     "RR",
                     {"...", "...", ".>O", "###"},
                     "----",
                     0,
                     0,
                     true},
        PositionCase{"OneWayLeftLetsAMoveLeftThrough",
                     "G<S\n###\n",
                     0,
                     4,
                     "LL",
                     {"...", "...", "O<.", "###"},
                     "----",
                     0,
                     0,
                     true},
        // Falls ignore the arrow: off the ledge, through the cell, onto the floor.
        PositionCase{"FallsThroughAOneWayCell",
                     "S..\n#>.\n#.G\n###\n",
                     0,
                     4,
                     "R",
                     {"...", "...", "...", "#>.", "#OG", "###"},
                     "LR--",
                     0,
                     0,
                     false},
        // A clone may appear in a one-way cell, and leaving one is free in either direction.
        PositionCase{"CloneInAOneWayCellLeavesItAgainstTheArrow",
                     "<..\nS.G\n###\n",
                     1,
                     4,
                     "CR",
                     {"...", "...", "...", "<c.", ".OG", "###"},
                     "LR-S",
                     0,
                     0,
                     false},
        // A crumbling floor is gone once the one standing on it steps off.
        PositionCase{"CrumblingFloorGoesWhenTheCharacterStepsOff",
                     "S.G\nX##\n###\n",
                     0,
                     4,
                     "R",
                     {"...", "...", ".OG", ".##", "###"},
                     "LR--",
                     0,
                     0,
                     false},
        // Held in place, the character still stands on it.
        PositionCase{"CrumblingFloorStaysUnderAHeldCharacter",
                     "S#G\nX##\n###\n",
                     0,
                     4,
                     "R",
                     {"...", "...", "O#G", "X##", "###"},
                     "LR--",
                     0,
                     0,
                     false},
        // A character that lands on it by falling stands on it from then on.
        PositionCase{"CrumblingFloorUnderALandingCharacterGoesAtItsNextStep",
                     "S..\n#.G\n#X#\n###\n",
                     0,
                     4,
                     "RR",
                     {"...", "...", "...", "#.O", "#.#", "###"},
                     "----",
                     0,
                     0,
                     true},
        // Cloning and switching crumble nothing, and a step along a line that refills the cell
        // above keeps the floor.
        PositionCase{"CrumblingFloorIgnoresClonesAndSwitches",
                     "...\nS..\nX#G\n###\n",
                     1,
                     4,
                     "CS",
                     {"...", "...", "...", "O..", "c..", "X#G", "###"},
                     "LR-S",
                     1,
                     0,
                     false},
        // A clone gate is a wall for the stage's own character...
        PositionCase{"CloneGateStopsTheStart",
                     "SBG\n###\n",
                     0,
                     4,
                     "R",
                     {"...", "...", "OBG", "###"},
                     "LR--",
                     0,
                     0,
                     false},
        // ...and empty for its clones: this one steps into it, falls through it and walks on.
        PositionCase{"ClonesPassThroughACloneGate",
                     "...\nSBG\n###\n",
                     1,
                     4,
                     "CRR",
                     {"...", "...", "...", "...", "OBc", "###"},
                     "----",
                     0,
                     0,
                     true},
        PositionCase{"TheStartStandsOnACloneGate",
                     "S.\nBG\n##\n",
                     0,
                     4,
                     "R",
                     {"..", "..", "..", "BO", "##"},
                     "----",
                     0,
                     0,
                     true},
        // The clone goes on top of every character standing on the owner, into the headroom.
        PositionCase{"CloneOnTopOfTheStack",
                     "....\nS..G\n####\n",
                     2,
                     4,
                     "CC",
                     {"....", "....", "....", "c...", "c...", "O..G", "####"},
                     "LR-S",
                     0,
                     0,
                     false},
        // The top of a stack held by a wall steps onto the wall alone.
        PositionCase{"TopClimbsOntoTheWall",
                     "....\nS#.G\n####\n",
                     1,
                     4,
                     "CR",
                     {"....", "....", "....", ".c..", "O#.G", "####"},
                     "LR-S",
                     0,
                     0,
                     false},
        // Owner, clone, then a wall: no room for the next clone, and a press changes nothing.
        PositionCase{"NoCloneUnderAStackCappedByAWall",
                     "#..\n...\nS.G\n###\n",
                     2,
                     4,
                     "CC",
                     {"...", "...", "...", "...", "#..", "c..", "O.G", "###"},
                     "LR-S",
                     0,
                     1,
                     false},
        PositionCase{"SteppingOutFromUnderTheWallMakesRoom",
                     "#..\n...\nS.G\n###\n",
                     2,
                     4,
                     "CR",
                     {"...", "...", "...", "...", "#..", ".c.", ".OG", "###"},
                     "LRCS",
                     0,
                     1,
                     false},
        // Three characters; the start drops off the edge and the owner role passes to clone 1.
        PositionCase{
            "OwnerFallsAndTheFirstCloneTakesOver",
            "......\n.....G\nS#####\n######\n",
            2,
            4,
            "CCRSSSL",
            {"......", "......", "......", "......", "......", "c....G", "O#####", "######"},
            "LR-S",
            1,
            0,
            false},
        PositionCase{
            "SwitchingSkipsTheFallenEntry",
            "......\n.....G\nS#####\n######\n",
            2,
            4,
            "CCRSSSLSS",
            {"......", "......", "......", "......", "......", "c....G", "O#####", "######"},
            "LR-S",
            1,
            0,
            false},
        // The clone is knocked off behind the owner and walks off the edge; switching stays
        // offered once a clone was made, and keeps the lone owner.
        PositionCase{"SwitchingToTheOnlyCharacterLeftKeepsIt",
                     ".#..\nS..G\n####\n",
                     1,
                     4,
                     "CRLS",
                     {"....", "....", "....", ".#..", "O..G", "####"},
                     "LR-S",
                     0,
                     0,
                     false},
        PositionCase{"StagesOneToThreeHaveNoSwitchButton",
                     "...\nS.G\n###\n",
                     1,
                     3,
                     "C",
                     {"...", "...", "...", "c..", "O.G", "###"},
                     "LR--",
                     0,
                     0,
                     false},
        PositionCase{"SwitchingWaitsForTheFirstClone",
                     "...\nS.G\n###\n",
                     1,
                     4,
                     "",
                     {"...", "...", "...", "...", "O.G", "###"},
                     "LRC-",
                     0,
                     1,
                     false},
        // Everyone lost: every button goes dark; the stage waits for a retry.
        PositionCase{"EveryoneLost",
                     "...\nS.G\n###\n",
                     0,
                     4,
                     "LRS",
                     {"...", "...", "...", "..G", "###"},
                     "----",
                     0,
                     0,
                     false},
        // The owner drops out of the lower row first; the clone takes over and the clear test
        // finds it in the goal cell, before its own fall later in the same pass.
        PositionCase{"ClearedWhileTheOwnerFallsOut",
                     "G...\n.S..\n.###\n",
                     1,
                     4,
                     "CL",
                     {"....", "....", "....", "G...", "....", ".###"},
                     "----",
                     1,
                     0,
                     true},
        PositionCase{"AStartOnTheOnlyGoalIsClearedAtOnce",
                     "*.\n##\n",
                     0,
                     1,
                     "",
                     {"..", "..", "O.", "##"},
                     "----",
                     0,
                     0,
                     true}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

struct TurnCase {
  const char* name;
  std::string map;
  int cloneLimit;
  std::string before;
  Action action;
  /// Describe() of the turn: one line a phase.
  Strings phases;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.name;
}

class BoardTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(BoardTurnTest, ReportsWhatHappenedInTheGamesOrder) {
  const TurnCase& c = GetParam();
  const Stage::StageData data = StageFromMap(c.map, c.cloneLimit);
  Board board = Board::Start(data, 4);
  PlayAll(board, c.before);

  const Turn turn = board.Apply(c.action);
  EXPECT_EQ(Describe(turn), c.phases);
  ASSERT_FALSE(turn.Phases.empty());
  EXPECT_TRUE(turn.Phases.back().After == board) << "the board ends as the last phase";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, BoardTurnTest,
    ::testing::Values(
        TurnCase{"StepWithNothingToFall",
                 "S..G\n####\n",
                 0,
                 "",
                 Action::Right,
                 {"act: s0>", "gravity:", "settle: pad:M-- goal7=-1"}},
        // Held by a wall, the character is still pushed left: it turns that way.
        TurnCase{"HeldAgainstAWall",
                 "#S.G\n####\n",
                 0,
                 "",
                 Action::Left,
                 {"act: h0<", "gravity:", "settle: pad:M-- goal7=-1"}},
        // The floor crumbles in the step, before gravity: the clone that stood on the start
        // falls into the hole it left.
        TurnCase{"FloorCrumblesBeforeGravity",
                 ".#..\nS..G\nX###\n####\n",
                 1,
                 "C",
                 Action::Right,
                 {"act: s0> h1> crumble13", "gravity: f1:2", "settle: pad:M-S goal11=-1"}},
        // A tower stepping over a pit falls as a tower, lowest first.
        TurnCase{"TowerStepsOverAPit",
                 "S..G\n#.##\n####\n",
                 2,
                 "CC",
                 Action::Right,
                 {"act: s0> s1> s2>", "gravity: f0:1 f1:1 f2:1", "settle: pad:M-S goal11=-1"}},
        // The leader goes first; the one behind is held by the wall and lets go of its parent.
        TurnCase{"WallHoldsTheClone",
                 ".#..\nS..G\n####\n",
                 1,
                 "C",
                 Action::Right,
                 {"act: s0> h1>", "gravity: f1:1", "settle: pad:M-S goal7=-1"}},
        // The owner leaves through the border; the clone takes over in the middle of the pass.
        TurnCase{"OwnerFallsOutAndTheCloneTakesOver",
                 "#...\n.S.G\n####\n",
                 1,
                 "CL",
                 Action::Left,
                 {"act: s0< s1<", "gravity: out0:2 switch1 pad:M-S goal7=-1",
                  "settle: pad:M-S goal7=-1"}},
        // The take-over's clear test clears the stage before the new owner falls out too.
        TurnCase{"ClearedWhileTheOwnerFallsOut",
                 "G...\n.S..\n.###\n",
                 1,
                 "C",
                 Action::Left,
                 {"act: s0< s1<", "gravity: out0:2 switch1 pad:M-S goal8=1 clear out1:3 switch-1",
                  "settle: pad:--- goal8=-1"}},
        TurnCase{"CloneOnTheOwner",
                 "...\nS.G\n###\n",
                 1,
                 "",
                 Action::Clone,
                 {"act: clone1+1 pad:M-S goal5=-1"}},
        TurnCase{"CloneUnderAWall", "#..\nS.G\n###\n", 1, "", Action::Clone, {"act: cant"}},
        TurnCase{"NoCloneLeft", "...\nS.G\n###\n", 0, "", Action::Clone, {"act: cant"}},
        // Clones left but nobody to clone: the owner is looked for and not found.
        TurnCase{"CloneWithTheOwnerGone",
                 "...\nS.G\n###\n",
                 1,
                 "L",
                 Action::Clone,
                 {"act: missing0 cant"}},
        TurnCase{"SwitchToTheNextCharacter",
                 "...\nS.G\n###\n",
                 1,
                 "C",
                 Action::Switch,
                 {"act: switch1 pad:M-S goal5=-1"}},
        TurnCase{"SwitchWithTheOwnerAlone",
                 ".#..\nS..G\n####\n",
                 1,
                 "CRL",
                 Action::Switch,
                 {"act: switch0 pad:M-S goal7=-1"}},
        TurnCase{
            "SwitchWithNobodyLeft", "...\nS.G\n###\n", 0, "L", Action::Switch, {"act: switch-1"}}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

TEST(BoardTest, EachPhaseCarriesTheGridAsItStandsAfterIt) {
  const Stage::StageData data = StageFromMap("S..G\n#.##\n####\n", 1);
  Board board = Board::Start(data, 4);
  board.Apply(Action::Clone);

  const Turn turn = board.Apply(Action::Right);
  ASSERT_EQ(turn.Phases.size(), 3u);
  // During the sideways step the pair hangs over the pit; the movers read this grid.
  EXPECT_EQ(turn.Phases[0].After.Rows(), (Strings{"....", "....", ".c..", ".O..", "#.##", "####"}));
  EXPECT_FALSE(turn.Phases[0].After.IsGround(0));
  EXPECT_EQ(turn.Phases[1].After.Rows(), (Strings{"....", "....", "....", ".c..", "#O##", "####"}));
  EXPECT_TRUE(turn.Phases[1].After.IsGround(0));
  EXPECT_FALSE(turn.Phases[1].After.IsGround(1)) << "standing on a character is not the ground";
  EXPECT_TRUE(turn.AnyFell());
}

TEST(BoardTest, AStageLoadHoldsOnlyWallsUntilTheStartEnters) {
  const Stage::StageData data = StageFromMap("S.G\n###\n", 1);
  Board board(data, 4);
  EXPECT_EQ(board.Rows(), (Strings{"...", "...", "...", "...", "###"}));
  EXPECT_FALSE(board.IsAnyPlayer());
  EXPECT_EQ(board.Pad(), (PadFlags{false, false, false}));

  board.AddCharacter(data.StartBlockIdx);
  EXPECT_EQ(board.Rows(), (Strings{"...", "...", "...", "O..", "###"}));
  EXPECT_EQ(board.EntryAt(board.StateIdxByOriginIdx(data.StartBlockIdx)), 0);
  EXPECT_EQ(board.StateIdxByOriginIdx(0), board.Width() + 1);
  EXPECT_EQ(Describe(board.Check()), (Strings{"settle: pad:MC- goal5=-1"}));
}

TEST(BoardTest, KeysTellSituationsApart) {
  const Stage::StageData data = StageFromMap("....\nS..G\n####\n", 1);
  const Board start = Board::Start(data, 4);
  auto after = [&](const std::string& presses) {
    Board board = start;
    PlayAll(board, presses);
    return board.Key();
  };
  EXPECT_EQ(after("RL"), start.Key()) << "there and back again";
  EXPECT_EQ(after("CRS"), after("CSR"));
  EXPECT_NE(after("CR"), after("CRS")) << "another owner";
  EXPECT_NE(after("R"), after("C"));
  EXPECT_NE(after("RR"), after("RRR")) << "cleared on the goal";
}

}  // namespace
}  // namespace Game::Rules
