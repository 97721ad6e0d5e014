// The real game screen's stage rules: where clones go and when they are refused, switching, the
// clear with what it saves, and a retry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "common/save/SaveManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Objects.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/owner/OwnerManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/block/GoalController.h"
#include "game/stage/block/WallBlockController.h"
#include "scenes/game/GameScene.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Game::GameManager::GameStateHandler;
using Game::Player::Owner::OwnerManager;
using Game::Stage::StageManager;
using Rows = std::vector<std::string>;
using GameState = GameStateHandler::GameState;

const std::string OPEN_STAGE = InlineStage::WithClones(3, R"(
...G
S...
####
)");

const std::string WALL_ABOVE_STAGE = InlineStage::WithClones(2, R"(
...G
.#..
.S..
####
)");

// Walls left of the start and two cells above that: moving left, the first clone slips between
// them onto the lower wall while the second is held back, and the next move takes the first one
// over the edge.
const std::string SWITCH_STAGE = InlineStage::WithClones(2, R"(
#..G
....
#S..
####
)");

// The start stands on one goal; the other is right above it.
const std::string CLEAR_STAGE = InlineStage::WithClones(1, R"(
G...
*...
####
)");

// Both one-way cells point right: the start is held stepping left, passes the second going right.
const std::string ONE_WAY_STAGE = InlineStage::WithClones(0, R"(
>S>G
####
)");

class GameSceneRulesTest : public GameSceneFixture {
 protected:
  static std::vector<std::string> StatesTraced(const std::vector<std::string>& states,
                                               const std::string& name) {
    std::vector<std::string> found;
    std::copy_if(states.begin(), states.end(), std::back_inserter(found),
                 [&](const std::string& s) { return s == name; });
    return found;
  }
};

TEST_F(GameSceneRulesTest, EachCloneGoesOnTopOfTheColumnStandingOnTheOwner) {
  UseStage(ParseStage(OPEN_STAGE));
  StartGame();
  EXPECT_EQ(PadEnabled(), "LRC-");
  Press("clone");
  EXPECT_EQ(Bottom(3), (Rows{"c...", "O...", "####"}));
  EXPECT_EQ(PadEnabled(), "LRCS") << "switching is offered once a clone exists";
  const auto& owners = OwnerManager::OwnerControllers();
  auto blockOf = [](const auto& owner) {
    return owner->Object().template GetComponent<Game::Stage::Block::BlockController>();
  };
  EXPECT_TRUE(StageManager::IsGround(blockOf(owners[0]))) << "standing on a wall";
  EXPECT_FALSE(StageManager::IsGround(blockOf(owners[1]))) << "standing on a character";
  Press("clone");
  Press("clone");
  // The third clone goes three cells above the owner, on the two already stacked on it.
  EXPECT_EQ(Bottom(5), (Rows{"c...", "c...", "c...", "O...", "####"}));
  EXPECT_EQ(OwnerManager::LeftCloneNum().Value(), 0);
  EXPECT_EQ(PadEnabled(), "LR-S");
  EXPECT_EQ(TakeSounds(), (Rows{"clone", "clone", "clone"}));
}

// A wall two cells above the start: one clone fits under it, a second would have to go into it.
const std::string LOW_CEILING_STAGE = InlineStage::WithClones(3, R"(
...G
.#..
....
.S..
####
)");

// Where no clone fits on the stack above the owner, the clone button is off.
struct RefusedCloneCase {
  const char* name;
  std::string stage;
  const char* padAtStart;
  int clonesFirst;  // made while there is room
  const char* padFull;
  Rows stacked;  // the bottom rows once no clone fits
  int clonesLeft;
};

class RefusedCloneTest : public GameSceneFixture,
                         public ::testing::WithParamInterface<RefusedCloneCase> {};

TEST_P(RefusedCloneTest, TheCloneButtonIsOffAndALateCloneRequestIsAnsweredCantClone) {
  const RefusedCloneCase& c = GetParam();
  const int rows = static_cast<int>(c.stacked.size());
  UseStage(ParseStage(c.stage));
  StartGame();
  EXPECT_EQ(PadEnabled(), c.padAtStart);
  for (int k = 0; k < c.clonesFirst; ++k) Press("clone");
  EXPECT_EQ(Bottom(rows), c.stacked);
  EXPECT_EQ(PadEnabled(), c.padFull) << "the stack is closed from above";
  const Rows before = Grid();
  TakeSounds();

  // A press on the disabled button does nothing at all.
  Press("clone");
  EXPECT_EQ(TakeSounds(true), Rows{});

  // A request that still gets through (the flag was stale) is refused by the stage rules.
  PadButton("clone").enabled = true;
  Press("clone");
  EXPECT_EQ(TakeSounds(), (Rows{"cantClone"}));
  EXPECT_EQ(Grid(), before);
  EXPECT_EQ(Bottom(rows), c.stacked);
  EXPECT_EQ(OwnerManager::LeftCloneNum().Value(), c.clonesLeft);
  EXPECT_EQ(OwnerManager::OwnerControllers().size(), static_cast<std::size_t>(c.clonesFirst) + 1);
  EXPECT_TRUE(TraceArgs("error").empty()) << "a refused clone logs nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Walls, RefusedCloneTest,
    ::testing::Values(RefusedCloneCase{"RightAboveTheOwner", WALL_ABOVE_STAGE, "LR--", 0, "LR--",
                                       Rows{".#..", ".O..", "####"}, 2},
                      RefusedCloneCase{"AboveAStackOfTwo", LOW_CEILING_STAGE, "LRC-", 1, "LR-S",
                                       Rows{".#..", ".c..", ".O..", "####"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneRulesTest, TheOwnerFallingOutHandsOverToTheNextCloneAndSwitchingSkipsIt) {
  UseStage(ParseStage(SWITCH_STAGE));
  StartGame();
  Press("clone");
  Press("clone");
  EXPECT_EQ(Bottom(4), (Rows{"#c..", ".c..", "#O..", "####"}));

  Move("left");
  EXPECT_EQ(Bottom(4), (Rows{"#...", "cc..", "#O..", "####"}));
  Press("switch");
  EXPECT_EQ(OwnerManager::CurrentOwnerIdx(), 1);
  EXPECT_EQ(Bottom(4), (Rows{"#...", "Oc..", "#c..", "####"}));
  TakeSounds();

  // The owner goes over the edge; the second clone, next in creation order, takes over.
  Move("left");
  EXPECT_EQ(OwnerManager::CurrentOwnerIdx(), 2);
  EXPECT_EQ(Bottom(4), (Rows{"#...", "O...", "#c..", "####"}));
  EXPECT_EQ(TakeSounds(), (Rows{"move", "switch", "gravity"}));
  EXPECT_EQ(PadEnabled(), "LR-S") << "switching stays offered after a clone fell out";

  Press("switch");
  EXPECT_EQ(OwnerManager::CurrentOwnerIdx(), 0);
  Press("switch");
  EXPECT_EQ(OwnerManager::CurrentOwnerIdx(), 2) << "the fallen clone's entry is skipped";
  EXPECT_EQ(TakeSounds(), (Rows{"switch", "switch"}));
}

TEST_F(GameSceneRulesTest, AClearSavesTheStageAndReachesClearedOnceAfterBothClearAnimations) {
  UseStage(ParseStage(CLEAR_STAGE));
  StartGame();
  EXPECT_EQ(GameStateHandler::Current(), GameState::Play) << "one goal is still empty";
  EXPECT_TRUE(StageManager::GoalAt(4)->IsEnter());
  EXPECT_FALSE(StageManager::GoalAt(8)->IsEnter());
  Engine::Ref<Engine::SceneObject> start(&OwnerManager::OwnerControllers()[0]->Object());

  Press("clone", 1);
  EXPECT_EQ(GameStateHandler::Current(), GameState::Clear);
  EXPECT_NE(StoreFileText().find("CLEAR_STAGE_IDS = \"4\""), std::string::npos) << StoreFileText();
  EXPECT_EQ(Engine::PreferenceStore::I().GetInt("STAGE_ID"), 5);
  EXPECT_EQ(Common::Save::SaveManager::I()->Get(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, 0),
            5);
  Engine::Ref<Engine::SceneObject> clone(&OwnerManager::OwnerControllers()[1]->Object());

  ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Cleared; }, 5.0f));
  auto ended = [&] {
    return start->GetComponent<Engine::Animator>()->IsClipEnded() &&
           clone->GetComponent<Engine::Animator>()->IsClipEnded();
  };
  EXPECT_TRUE(ended()) << "both characters ended their clear animation";
  Run(1.0f);
  const Rows states = TraceArgs("state");
  EXPECT_EQ(StatesTraced(states, "Clear").size(), 1u);
  EXPECT_EQ(StatesTraced(states, "Cleared").size(), 1u);
  EXPECT_EQ(OwnerManager::LeftCloneNum().Value(), 0);

  // The stage sinks away: walls and goals end 4 units low and transparent, characters shrink.
  for (auto* wall :
       Engine::World::Current().FindComponents<Game::Stage::Block::WallBlockController>()) {
    EXPECT_NEAR(wall->GetTransform().Position().y, wall->PosY() - 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(wall->SpriteRenderer()->GetAlpha(), 0.0f);
  }
  auto* goal = StageManager::GoalAt(4);
  ASSERT_NE(goal, nullptr);
  EXPECT_FLOAT_EQ(goal->SpriteRenderer()->GetAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(start->GetTransform().LocalScale().y, 0.0f);

  const Rows sounds = TakeSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "goal"), 0)
      << "the first goal sounded at play";
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "clear"), 1);
}

// A phone buzzes where the player feels a stop or a success: a move against the wall, a clone
// that cannot be, a clone, a clear; an ordinary move stays quiet.
class HapticsTest : public GameSceneRulesTest {
 protected:
  void SetUp() override {
    GameSceneRulesTest::SetUp();
    Engine::Haptics::SetHandler([this](int ms) { pulses.push_back(ms); });
  }
  void TearDown() override {
    Engine::Haptics::SetHandler({});
    GameSceneRulesTest::TearDown();
  }
  std::vector<int> pulses;
};

TEST_F(HapticsTest, ARefusedCloneBumpsAndAMoveThatMovesDoesNot) {
  UseStage(ParseStage(WALL_ABOVE_STAGE));
  StartGame();
  PadButton("clone").enabled = true;
  Press("clone");
  EXPECT_EQ(pulses.size(), 1u) << "the refused clone";
  Press("right", 60);
  EXPECT_EQ(pulses.size(), 1u) << "a move that moves";
}

// CLEAR_STAGE with a wall on the left.
const std::string WALLED_CLEAR_STAGE = InlineStage::WithClones(1, R"(
#G..
#*..
####
)");

TEST_F(HapticsTest, AMoveAgainstAWallBumpsACloneTicksAndAClearBeatsLongest) {
  UseStage(ParseStage(WALLED_CLEAR_STAGE));
  StartGame();
  Press("left", 60);
  ASSERT_EQ(pulses.size(), 1u) << "the move against the wall";
  const int bump = pulses[0];
  Press("clone", 1);
  ASSERT_EQ(pulses.size(), 3u) << "the clone and the clear";
  EXPECT_LT(std::min(pulses[1], pulses[2]), bump);
  EXPECT_GT(std::max(pulses[1], pulses[2]), bump);
}

TEST_F(GameSceneRulesTest, AStartOnTheOnlyGoalClearsAtPlayAndTheHudStaysHidden) {
  UseStage(ParseStage(InlineStage::WithClones(0, R"(
*..
###
)")));
  ASSERT_TRUE(Runtime().Scenes().LoadSceneImmediately(Scenes::GameScene::NAME));
  // Play and Clear come in the same frame.
  ASSERT_TRUE(RunUntil([] {
    return GameStateHandler::Current() != GameState::Initialize &&
           GameStateHandler::Current() != GameState::Loading;
  }));
  EXPECT_EQ(GameStateHandler::Current(), GameState::Clear);
  EXPECT_EQ(TraceArgs("state"), (Rows{"Loading", "Initialize", "Play", "Clear"}));
  EXPECT_NE(StoreFileText().find("CLEAR_STAGE_IDS = \"4\""), std::string::npos) << StoreFileText();
  Engine::SceneObject* canvas = Engine::World::Current().FindObject("GameCanvas");
  ASSERT_NE(canvas, nullptr);
  for (const char* name : {"RetryButton", "SettingsButton", "Pad"})
    EXPECT_FALSE(canvas->FindChild(name)->ActiveSelf()) << name << " is shown during the clear";
}

TEST_F(GameSceneRulesTest, ARetryRebuildsTheStage0_4sLaterWithTheMusicGoingOn) {
  UseStage(ParseStage(OPEN_STAGE));
  StartGame();
  Press("clone");
  Move("right");
  const std::size_t tracks = TraceArgs("bgm").size();
  EXPECT_EQ(tracks, 1u);
  auto walls = Engine::World::Current().FindComponents<Game::Stage::Block::WallBlockController>();
  ASSERT_FALSE(walls.empty());
  Engine::Ref<Engine::SceneObject> oldWall(&walls.front()->Object());

  double reloaded = -1;
  auto sub = GameStateHandler::OnLoadEvent().Subscribe([&](std::int32_t) { reloaded = Now(); });
  Press("retry", 2);
  const double pressed = Now();
  EXPECT_EQ(GameStateHandler::Current(), GameState::None);
  ASSERT_TRUE(RunUntil([&] { return reloaded >= 0; }, 1.0f));
  EXPECT_NEAR(reloaded - pressed, 0.4, 0.02);
  ASSERT_TRUE(RunUntil([] { return GameStateHandler::Current() == GameState::Play; }, 3.0f));

  EXPECT_FALSE(oldWall.alive()) << "every wall was made anew";
  EXPECT_EQ(Bottom(3), (Rows{"....", "O...", "####"}));
  EXPECT_EQ(OwnerManager::LeftCloneNum().Value(), 3);
  EXPECT_EQ(OwnerManager::OwnerControllers().size(), 1u);
  EXPECT_EQ(TraceArgs("bgm").size(), tracks) << "the same stage keeps its music";
  const Rows sounds = TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "retry"), sounds.end());

  // Another stage id is a change of stage: new music.
  GameStateHandler::OnNextStage();
  EXPECT_EQ(TraceArgs("bgm").size(), tracks + 1);
}

// A short catalogue ends where it ends: the stage after its last is "beyond the final stage".
TEST_F(GameSceneRulesTest, AStageIdBeyondAShortCatalogueLeavesForTheTitle) {
  Runtime().Scenes().RegisterScene("Title",
                                   [](Engine::World& world) { world.CreateObject("TitleRoot"); });
  UseStage(ParseStage(OPEN_STAGE), 5, 5);
  StartGame();
  GameStateHandler::OnNextStage();
  Run(0.5f);
  EXPECT_TRUE(TraceArgs("error").empty());
  EXPECT_EQ(GameStateHandler::Current(), GameState::Play);
  EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "Title");
  EXPECT_EQ(Common::Save::SaveManager::I()->Get(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, 0),
            1);
}

TEST_F(GameSceneRulesTest, OneWayCellsAreDrawnAndLetCharactersThroughOnlyTheirWay) {
  UseStage(ParseStage(ONE_WAY_STAGE));
  StartGame();
  EXPECT_EQ(Bottom(2), (Rows{">O>.", "####"}));
  for (const int originIdx : {4, 6}) {
    const auto* ground = StageManager::TerrainAt(StageManager::GetStateIdxByOriginIdx(originIdx));
    ASSERT_NE(ground, nullptr) << "cell " << originIdx << " has its presenter";
    EXPECT_NE(ground->Object().GetComponent<Engine::SpriteRenderer>(), nullptr);
  }

  Move("left");
  EXPECT_EQ(Bottom(2), (Rows{">O>.", "####"})) << "against the arrow the step is held";
  Move("right");
  EXPECT_EQ(Bottom(2), (Rows{">.O.", "####"})) << "with the arrow it walks into the cell";
  Move("right");
  EXPECT_EQ(Bottom(2), (Rows{">.>O", "####"}));
  EXPECT_EQ(GameStateHandler::Current(), GameState::Clear);
}

}  // namespace
}  // namespace StackstepTests
