// Undo, the hint and dead ends on the real game screen, pressed through the HUD and the pad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputBindings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/input/InputListener.h"
#include "game/player/PlayerController.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/owner/OwnerManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/block/CrumbleBlockController.h"
#include "game/ui/GameUIController.h"
#include "game/ui/HintGhost.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::GameManager::GameStateHandler;
using Game::Input::InputListener;
using Game::Player::Owner::OwnerManager;
using Game::Stage::StageManager;
using GameState = GameStateHandler::GameState;
using Strings = std::vector<std::string>;

// A walk to the goal; stepping off the left edge loses whoever steps.
const std::string WALK_STAGE = InlineStage::WithClones(2, R"(
S...G
#####
)");

// A pit beside the start; a clone walks over whoever fell in.
const std::string PIT_STAGE = InlineStage::WithClones(1, R"(
S..G
#.##
####
)");

// Sealed in, with forty clones: far more situations than a search in play may hold.
const std::string SEALED_ROOM_STAGE = InlineStage::WithClones(40, R"(
..............................###
S.............................#G#
#################################
)");

// Drives the real screen by presses and checks it from two sides: a Snapshot compares what the
// player sees before an action and after its undo, and ExpectObjectsWhereTheBoardSays compares the
// scene's objects with the rules' board. The helpers look objects up in the running scene without
// null checks, so call them only after StartGame.
class GameSceneUndoTest : public GameSceneFixture {
 protected:
  // What a player sees of the stage at rest.
  struct Snapshot {
    Strings grid;
    std::string pad;
    // The controlled character's index and the clones left, joined as in "0/2", so an undo that
    // restores the position but not the control or the clone count still fails the comparison.
    std::string owner;
    std::string moves;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };

  static Game::UI::GameUIController& Hud() {
    return *Engine::FindComponent<Game::UI::GameUIController>();
  }
  static std::string MovesText() { return Hud().moveText->GetText(); }
  // The same object also carries the "Too large to check" message, so a shown prompt is not by
  // itself a claimed dead end; PromptText tells the two apart.
  static bool IsPromptShown() { return Hud().deadEndObject->ActiveSelf(); }
  static std::string PromptText() { return Hud().deadEndText->GetText(); }
  static bool IsUndoEnabled() {
    return Engine::World::Current()
        .FindObject("GameCanvas")
        ->FindChild("UndoButton")
        ->GetComponent<Common::ButtonController>()
        ->enabled;
  }

  // Every live character's object stands, at full size, in the cell the board gives it, and no
  // other character object is left in the scene.
  static void ExpectObjectsWhereTheBoardSays() {
    const Game::Rules::Board& board = *StageManager::Board();
    const auto& owners = OwnerManager::OwnerControllers();
    const auto& cells = board.EntryCells();
    // Both lists are indexed by entry, and a lost character keeps its entry with a negative cell.
    // A mismatch leaves only this helper, not the calling test, as an ASSERT returns from its own
    // function.
    ASSERT_EQ(owners.size(), cells.size());
    const Game::Rules::GridSize size = board.Data().Size;
    int live = 0;
    for (std::size_t entry = 0; entry < cells.size(); ++entry) {
      if (cells[entry] < 0) {
        EXPECT_FALSE(owners[entry].alive()) << "entry " << entry;
        continue;
      }
      ++live;
      ASSERT_TRUE(owners[entry].alive()) << "entry " << entry;
      const Engine::Transform& transform = owners[entry]->GetTransform();
      const Engine::Vector3 p = transform.Position();
      // Cells are numbered row by row over a grid with a border, hence the -1 on both axes. World
      // positions are centred on the stage: with 5 columns, column 0 lies at x = 0 - 2 = -2 and
      // column 4 at x = 2.
      const int column = cells[entry] % board.Width() - 1;
      const int row = cells[entry] / board.Width() - 1;
      EXPECT_NEAR(p.x, static_cast<float>(column) - static_cast<float>(size.x - 1) * 0.5f, 1e-3f);
      EXPECT_NEAR(p.y, static_cast<float>(row) - static_cast<float>(size.y) * 0.5f - 1.0f, 1e-3f);
      EXPECT_NEAR(transform.LocalScale().y, 1.0f, 1e-3f) << "entry " << entry;
      EXPECT_EQ(owners[entry]->IsOwner(), static_cast<int>(entry) == board.CurrentOwnerIdx());
    }
    // Counts the scene's characters apart from the owner list, which would not show a leftover
    // object. One still shrinking after an undo counts too, so callers must first let that
    // animation end.
    int objects = 0;
    for (auto* character :
         Engine::World::Current().FindComponents<Game::Player::PlayerController>())
      if (!character->Object().IsDestroyPending()) ++objects;
    EXPECT_EQ(objects, live);
  }

  // Hides the fixture's own Now(), the clock; a test that needs the time has to write
  // GameSceneFixture::Now().
  static Snapshot Now() {
    return {Grid(), PadEnabled(),
            std::to_string(OwnerManager::CurrentOwnerIdx()) + "/" +
                std::to_string(OwnerManager::LeftCloneNum().Value()),
            MovesText()};
  }

  // Presses `action` and waits until it has come to rest.
  void Act(const std::string& action) {
    // Steps go through Move, while the other actions get a fixed 0.3 s. That has to outlast their
    // animation, because callers take a snapshot or press again straight afterwards.
    if (action == "left" || action == "right") {
      Move(action);
    } else {
      Press(action);
      Run(0.3f);
    }
  }
};

// Takes a snapshot ahead of each press, then undoes the presses in reverse and expects each
// snapshot back. The last press loses everyone, so the first undo must also recreate characters
// and take the prompt away.
TEST_F(GameSceneUndoTest, EveryKindOfActionStepsBackToTheStart) {
  UseStage(ParseStage(WALK_STAGE), 4);
  StartGame();
  EXPECT_FALSE(IsUndoEnabled()) << "nothing to undo at the start";
  // A move, a clone, a switch, a move, and a move that loses both characters over the edge.
  const Strings presses{"right", "clone", "switch", "left", "left"};
  std::vector<Snapshot> before;
  for (const std::string& action : presses) {
    before.push_back(Now());
    Act(action);
  }
  // Clones and switches count as moves just like steps: five presses, five moves.
  EXPECT_EQ(MovesText(), "MOVES 5 / PAR 4");
  EXPECT_TRUE(IsPromptShown()) << "nobody is left";
  TakeSounds();

  // The condition tests k before lowering it, so the body sees 4 down to 0 and the unsigned index
  // never wraps inside it.
  for (std::size_t k = before.size(); k-- > 0;) {
    Press("undo", 1);
    Run(0.2f);
    EXPECT_EQ(Now(), before[k]) << "undoing " << presses[k];
    ExpectObjectsWhereTheBoardSays();
    EXPECT_EQ(TakeSounds(true), Strings{"undo"}) << "undoing " << presses[k];
    EXPECT_FALSE(IsPromptShown());
  }
  EXPECT_FALSE(IsUndoEnabled());
  EXPECT_EQ(MovesText(), "MOVES 0 / PAR 4");
  Press("undo");
  EXPECT_TRUE(TakeSounds(true).empty()) << "a disabled undo makes no sound";

  // The undone stage plays on as a fresh one.
  for (const char* action : {"right", "right", "right", "right"}) Move(action);
  EXPECT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Clear; }, 1.0f));
}

// A crumbling floor falls apart with its sound and fragments, and undo brings it back whole.
TEST_F(GameSceneUndoTest, AFloorThatCrumbledComesBackWithTheMoveUndone) {
  UseStage(ParseStage(InlineStage::WithClones(0, R"(
S...G
#X###
)")),
           4);
  StartGame();
  // Looked up afresh at each use rather than held, so the checks after the undo read whatever
  // block is in the scene then.
  const auto floor = [] {
    return Engine::FindComponent<Game::Stage::Block::CrumbleBlockController>();
  };
  ASSERT_NE(floor(), nullptr);
  // The crumbling cell is column 1: the first step lands on it and leaves it whole, and only the
  // second, stepping off, breaks it.
  Move("right");
  EXPECT_FALSE(floor()->IsGone()) << "standing on it";
  EXPECT_EQ(Grid().back(), "#X###");
  TakeSounds();
  Move("right");
  EXPECT_TRUE(floor()->IsGone());
  EXPECT_EQ(Grid().back(), "#.###") << "the dump shows the hole";
  const Strings sounds = TakeSounds(true);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "crumble"), sounds.end());
  // The block stays in the scene with its sprite at alpha 0 instead of being destroyed, which is
  // why it can still be found here and shown again by the undo.
  EXPECT_EQ(floor()->SpriteRenderer()->GetAlpha(), 0.0f);
  EXPECT_EQ(floor()->Object().FindChild("Fragment0") != nullptr, true) << "a few bits fall";
  Run(1.0f);
  EXPECT_EQ(floor()->Object().FindChild("Fragment0"), nullptr) << "and are gone";

  Press("undo", 1);
  Run(0.4f);
  EXPECT_FALSE(floor()->IsGone());
  EXPECT_NEAR(floor()->SpriteRenderer()->GetAlpha(), 1.0f, 1e-3f);
  EXPECT_EQ(Grid().back(), "#X###");
  ExpectObjectsWhereTheBoardSays();
  // The floor holds the start again, and gives way again as it steps off.
  TakeSounds();
  Move("right");
  EXPECT_TRUE(floor()->IsGone());
  const Strings again = TakeSounds(true);
  EXPECT_NE(std::find(again.begin(), again.end(), "crumble"), again.end());
}

// Brackets the shrink from both sides: 0.06 s after the undo the clone's object is still there
// beside the start character, and 0.1 s later it must be gone.
TEST_F(GameSceneUndoTest, AClonePoppedByTheUndoneActionShrinksAwayInAboutATenthOfASecond) {
  UseStage(ParseStage(WALK_STAGE), 4);
  StartGame();
  Press("clone");
  Run(0.3f);
  Press("undo", 1);
  Run(0.06f);
  const auto characters = Engine::World::Current().FindComponents<Game::Player::PlayerController>();
  ASSERT_EQ(characters.size(), 2u) << "the clone is still shrinking";
  Run(0.1f);
  ExpectObjectsWhereTheBoardSays();
}

TEST_F(GameSceneUndoTest, AnUndoDuringAMoveFinishesItAtOnceAndStepsBack) {
  UseStage(ParseStage(WALK_STAGE), 4);
  StartGame();
  Press("right", 5);
  // Guards the test's premise: if the step had already ended, the undo below would not be
  // interrupting anything.
  ASSERT_TRUE(OwnerManager::IsProcessing);
  TakeSounds(true);
  const double pressed = GameSceneFixture::Now();
  Press("undo", 2);
  EXPECT_EQ(TakeSounds(true), Strings{"undo"});
  EXPECT_EQ(MovesText(), "MOVES 0 / PAR 4");
  ASSERT_TRUE(RunUntil([] { return !OwnerManager::IsProcessing; }, 1.0f));
  // The count drops to 0 at the press, but the character still slides back; the limit of 0.2 s
  // leaves room for that slide alone.
  EXPECT_LT(GameSceneFixture::Now() - pressed, 0.2)
      << "only the undo's own slide, not the rest of the move";
  Run(0.1f);
  EXPECT_EQ(Bottom(2), (Strings{"O....", "#####"}));
  ExpectObjectsWhereTheBoardSays();
  EXPECT_TRUE(TakeSounds(true).empty()) << "nothing of the finished move is heard after";
}

// Undo presses queue like moves: four quick ones and a held Z each take a step back.
TEST_F(GameSceneUndoTest, QuickAndHeldUndosKeepUp) {
  UseStage(ParseStage(WALK_STAGE), 4);
  StartGame();
  // Three trips out and back end on the start cell, yet count six moves, so the counter rather
  // than the position shows how many undos were taken.
  for (const char* action : {"right", "left", "right", "left", "right", "left"}) Move(action);
  ASSERT_EQ(MovesText(), "MOVES 6 / PAR 4");
  for (int i = 0; i < 4; ++i) HitKey(Engine::Key::Z, 9);
  Run(0.3f);
  EXPECT_EQ(MovesText(), "MOVES 2 / PAR 4") << "four Z presses a tenth apart, four undos";
  Move("right");
  Move("left");
  Move("right");
  Move("left");
  ASSERT_EQ(MovesText(), "MOVES 6 / PAR 4");
  // Held: one at the press, then after 0.3 s one every 0.1 s.
  HoldKey(Engine::Key::Z, 0.45f);
  Run(0.3f);
  // Held for 0.45 s, the key acts at 0, 0.3 and 0.4 s: three undos, and 6 - 3 = 3.
  EXPECT_EQ(MovesText(), "MOVES 3 / PAR 4");
  ExpectObjectsWhereTheBoardSays();
}

TEST_F(GameSceneUndoTest, UndoIsRefusedAfterTheClearAndDuringARetryAndCanTakeTheRetryBack) {
  UseStage(ParseStage(WALK_STAGE), 4);
  StartGame();
  Move("right");
  Move("right");
  Press("retry");
  EXPECT_FALSE(Engine::InputBindings::Press("undo")) << "hidden during the retry";
  TakeSounds(true);
  // Calls the handler directly, past the hidden button, so the refusal has to come from the
  // handler itself and not only from the missing binding.
  Hud().OnUndoButton();
  EXPECT_TRUE(TakeSounds(true).empty());
  ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Play; }, 3.0f));
  EXPECT_EQ(MovesText(), "MOVES 0 / PAR 4");
  EXPECT_EQ(Bottom(2), (Strings{"O....", "#####"}));

  // The retry is a step back too: the attempt it gave up returns, its count with it.
  ASSERT_TRUE(IsUndoEnabled());
  // The history outlives the retry: this undo returns to column 2 with 2 moves, and the two after
  // it take back the steps made before the retry.
  Press("undo", 1);
  Run(0.2f);
  EXPECT_EQ(Bottom(2), (Strings{"..O..", "#####"}));
  EXPECT_EQ(MovesText(), "MOVES 2 / PAR 4");
  ExpectObjectsWhereTheBoardSays();
  Press("undo", 1);
  Run(0.2f);
  Press("undo", 1);
  Run(0.2f);
  EXPECT_EQ(MovesText(), "MOVES 0 / PAR 4");
  EXPECT_FALSE(IsUndoEnabled());

  for (const char* action : {"right", "right", "right", "right"}) Move(action);
  ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() != GameState::Play; }, 1.0f));
  const Strings cleared = Grid();
  EXPECT_FALSE(Engine::InputBindings::Press("undo")) << "hidden after the clear";
  TakeSounds(true);
  Hud().OnUndoButton();
  Run(0.3f);
  EXPECT_EQ(Grid(), cleared);
  EXPECT_TRUE(TakeSounds(true).empty());
}

// One position and the hint expected there: the presses lead from the stage's start to the
// position in which the hint is asked for.
struct HintCase {
  const char* name;
  std::string stage;
  Strings presses;
  // The pad button that pulses, or -1 for none.
  int pulsing;
};

class GameSceneHintTest : public GameSceneUndoTest,
                          public ::testing::WithParamInterface<HintCase> {};

TEST_P(GameSceneHintTest, ThePadButtonOfTheNextShortestPressPulsesForAboutOneAndAHalfSeconds) {
  const HintCase& c = GetParam();
  UseStage(ParseStage(c.stage), 4);
  StartGame();
  for (const std::string& action : c.presses) Act(action);
  Press("hint", 2);
  auto& pad = *Engine::FindComponent<InputListener>();
  // Checks all four buttons, so a second button pulsing beside the right one fails, and with -1
  // none may pulse.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(pad.IsPulsing(k), k == c.pulsing) << "button " << k;
  // The same press is marked on the controlled character, beside it or over its head.
  const auto& ghost = *Engine::FindComponent<Game::UI::HintGhost>();
  EXPECT_EQ(ghost.IsShown(), c.pulsing >= 0);
  if (c.pulsing >= 0) {
    // The string is indexed by pad button, so its order must match the button numbers: index 1
    // gives 'R', index 2 gives 'C'.
    EXPECT_EQ(static_cast<char>(ghost.Shown()), "LRCS"[c.pulsing]);
    const Engine::Vector3 mark = ghost.mark->GetTransform().Position();
    const Engine::Vector3 owner = OwnerManager::GetCurrentOwner()->GetTransform().Position();
    const float dx = mark.x - owner.x;
    if (c.pulsing == InputListener::RIGHT_BUTTON) {
      EXPECT_GT(dx, 0.5f);
    }
    if (c.pulsing == InputListener::CLONE_BUTTON) {
      EXPECT_GT(mark.y - owner.y, 0.5f);
    }
  }
  // Still pulsing after 1.2 s and over after 0.4 s more, which places the end between about 1.2
  // and 1.6 s.
  Run(1.2f);
  if (c.pulsing >= 0) {
    EXPECT_TRUE(pad.IsPulsing(c.pulsing));
    EXPECT_TRUE(ghost.IsShown());
  }
  Run(0.4f);
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(pad.IsPulsing(k)) << "button " << k;
  EXPECT_FALSE(ghost.IsShown());
  if (c.pulsing >= 0) {
    EXPECT_NEAR(pad.buttons[static_cast<std::size_t>(c.pulsing)]->GetTransform().LocalScale().x,
                1.0f, 1e-3f);
  }
}

// Each case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores. In DeadEnd the single step left from column 0 goes over the edge, hence
// -1.
INSTANTIATE_TEST_SUITE_P(
    Positions, GameSceneHintTest,
    ::testing::Values(
        HintCase{"WalkFromTheStart", WALK_STAGE, {}, InputListener::RIGHT_BUTTON},
        HintCase{"WalkAfterAClone", WALK_STAGE, {"clone"}, InputListener::RIGHT_BUTTON},
        HintCase{"PitWithTheOwnerFallenIn", PIT_STAGE, {"right"}, InputListener::CLONE_BUTTON},
        HintCase{
            "PitWithTheCloneAbove", PIT_STAGE, {"right", "clone"}, InputListener::RIGHT_BUTTON},
        HintCase{"DeadEnd", WALK_STAGE, {"left"}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneUndoTest, ADeadEndIsAnnouncedWithPulsingUndoAndRetryUntilAnUndo) {
  UseStage(ParseStage(PIT_STAGE), 4);
  StartGame();
  EXPECT_FALSE(IsPromptShown());
  Move("right");
  Press("clone");
  Run(0.3f);
  EXPECT_FALSE(IsPromptShown()) << "a clone can still walk over";
  Move("left");
  EXPECT_FALSE(IsPromptShown()) << "the clone can still walk back";
  Move("left");
  EXPECT_TRUE(IsPromptShown()) << "the clone walked off the edge";
  // The position one step earlier raised no prompt, so a single undo is enough and the text says
  // "once".
  EXPECT_EQ(Hud().deadEndText->GetText(), "Stuck! Undo once or retry");
  EXPECT_FALSE(Hud().moveText->Object().ActiveSelf()) << "the prompt takes the caption line";
  // The pulse scales the button's first child, not the button itself, so this reads the child's
  // scale and relies on the child order.
  auto face = [](const char* button) {
    return Engine::World::Current()
        .FindObject("GameCanvas")
        ->FindChild(button)
        ->GetTransform()
        .Child(0)
        ->LocalScale()
        .x;
  };
  float undoLargest = 0.0f;
  float retryLargest = 0.0f;
  // A pulse rises and falls, so one reading could catch it at rest; the largest of 40 readings
  // over 0.8 s is kept instead.
  for (int frame = 0; frame < 40; ++frame) {
    Run(0.02f);
    undoLargest = std::max(undoLargest, face("UndoButton"));
    retryLargest = std::max(retryLargest, face("RetryButton"));
  }
  EXPECT_GT(undoLargest, 1.1f);
  EXPECT_GT(retryLargest, 1.1f);

  // The hint at a dead end points back: undo pulses harder for a moment.
  Press("hint", 1);
  EXPECT_FALSE(Engine::FindComponent<Game::UI::HintGhost>()->IsShown());
  float hinted = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    Run(0.02f);
    hinted = std::max(hinted, face("UndoButton"));
  }
  // The bar is higher than the 1.1 asked of the ordinary pulse above, since the hint has to stand
  // out from it.
  EXPECT_GT(hinted, 1.3f);
  EXPECT_TRUE(IsPromptShown());

  Press("undo", 1);
  Run(0.2f);
  EXPECT_FALSE(IsPromptShown());
  EXPECT_TRUE(Hud().moveText->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(face("UndoButton"), 1.0f);
  EXPECT_FLOAT_EQ(face("RetryButton"), 1.0f);
  ExpectObjectsWhereTheBoardSays();
}

TEST_F(GameSceneUndoTest, OnAStageTooLargeToCheckNoDeadEndIsClaimedAndTheHintSaysSo) {
  UseStage(ParseStage(SEALED_ROOM_STAGE), 4);
  StartGame();
  Move("right");
  Press("clone");
  // Long enough for every search started so far to give up.
  Run(3.0f);
  EXPECT_FALSE(IsPromptShown()) << "nothing clears it, but no search could show that";
  Press("hint", 1);
  // The answer comes only once the search has given up, so the test waits for the prompt rather
  // than expecting it right after the press.
  ASSERT_TRUE(RunUntil([] { return IsPromptShown(); }, 3.0f));
  EXPECT_EQ(PromptText(), "Too large to check");
  auto& pad = *Engine::FindComponent<InputListener>();
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(pad.IsPulsing(k)) << "no guess at button " << k;
  // Unlike a dead end's prompt, which stays until an undo, this message goes away by itself after
  // the hint's pulse time.
  Run(Game::UI::GameUIController::HINT_PULSE_SECONDS + 0.1f);
  EXPECT_FALSE(IsPromptShown());

  // With everyone walked off the left edge a search sees it all at once: that is proof.
  Move("left");
  // The first step right led to column 1, so one step left returns to column 0 and this second one
  // goes over the edge.
  Move("left");
  ASSERT_TRUE(RunUntil([] { return IsPromptShown(); }, 1.0f));
  EXPECT_EQ(PromptText(), "Stuck! Undo or retry");
}

}  // namespace
}  // namespace StackstepTests
