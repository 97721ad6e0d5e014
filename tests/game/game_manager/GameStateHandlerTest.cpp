/*
 * Tests the hub that holds the game's state and announces each change on a stream of its own.
 * Calls such as OnLoad or OnPlay set the state first and then publish, so a listener reads the new
 * state from Current(). HubJournal records these deliveries, and the fixture supplies the save
 * manager, the transition manager and the title scene that loading and leaving rely on. Streams do
 * not replay, so a journal is created at the point from which a test wants to count.
 */
#include "game/game_manager/GameStateHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/save/SaveManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/Objects.h"
#include "game/game_manager/GameParameter.h"
#include "tests/common/ServiceFixture.h"

namespace {

using Common::Save::SaveManager;
using Game::GameManager::GameStateHandler;
using Game::Stage::StageData;
using GameState = GameStateHandler::GameState;

// Records every publication of the hub as "<stream>:<payload> in <Current at delivery>".
class HubJournal {
 public:
  // Listen has one overload for streams with a number and one for streams without a payload; the
  // initialize stream carries a pointer and is subscribed by hand.
  HubJournal() {
    Listen(GameStateHandler::OnLoadEvent(), "load");
    Listen(GameStateHandler::OnClearEvent(), "clear");
    Listen(GameStateHandler::OnPlayEvent(), "play");
    Listen(GameStateHandler::OnClearedEvent(), "cleared");
    Listen(GameStateHandler::OnGameOverEvent(), "gameOver");
    Listen(GameStateHandler::OnSettingEvent(), "setting");
    Listen(GameStateHandler::OnRetryEvent(), "retry");
    subscriptions.push_back(GameStateHandler::OnInitializeEvent().Subscribe(
        [this](const StageData* data) { Record("initialize", data ? "data" : "none"); }));
  }
  std::vector<std::string> entries;

 private:
  // The name is captured by copy because the callback outlives this call's parameter.
  void Listen(const Engine::EventStream<std::int32_t>& stream, std::string name) {
    subscriptions.push_back(stream.Subscribe(
        [this, name](std::int32_t value) { Record(name, std::to_string(value)); }));
  }
  void Listen(const Engine::EventStream<Engine::Unit>& stream, std::string name) {
    subscriptions.push_back(stream.Subscribe([this, name](Engine::Unit) { Record(name, ""); }));
  }
  // Current() is read during delivery, not afterwards, so the entry shows the state a subscriber
  // really meets. OnLoad(6) gives "load:6 in Loading", and a stream without payload leaves the gap
  // empty, as in "retry: in None".
  void Record(const std::string& name, const std::string& payload) {
    entries.push_back(name + ":" + payload + " in " +
                      std::string(GameStateHandler::StateName(GameStateHandler::Current())));
  }
  // The callbacks hold this journal's address, so it must stay in place while they are subscribed.
  std::vector<Engine::Subscription> subscriptions;
};

class GameStateHandlerTest : public StackstepTests::ServiceFixture {
 protected:
  // The title scene needs only one object here: the tests look at the active scene's name to see
  // that the hub has left.
  GameStateHandlerTest() {
    Runtime().Scenes().RegisterScene("Title", [](Engine::World& world) {
      world.CreateObject("TitleRoot").AddComponent<Common::Transition::TransitionManager>();
    });
    CreateSaveManager();
    Engine::CreateObject("Transition").AddComponent<Common::Transition::TransitionManager>();
  }
  SaveManager& Save() { return *SaveManager::I(); }
  // The fallback -1 is no stage id, so a key that was never saved can't be mistaken for one.
  int SavedStageId() { return Save().Get(SaveManager::SaveKeyInt::STAGE_ID, -1); }

  // A member and not a temporary, because the hub keeps the pointer from OnInitialize and may
  // publish it again later.
  StageData stage;
};

struct LoadCase {
  int stageId;
  bool published;
  int savedStageIdAfter;  // STAGE_ID is 7 before the call
  const char* sceneAfter;
  // Cases that give only four values take this default; the last three in the list set 19.
  int finalStageId = Game::GameManager::GameParameter::FINAL_STAGE_ID;  // the catalogue's size
};

class OnLoadTest : public GameStateHandlerTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(OnLoadTest, PublishesUpToTheFinalStageAndLeavesForTheTitleBeyondIt) {
  const LoadCase c = GetParam();
  // Starting from Play with 7 saved makes both outcomes visible: a refused load leaves the state
  // at Play, and a changed id can only come from the OnLoad below.
  GameStateHandler::SetFinalStageId(c.finalStageId);
  GameStateHandler::OnPlay();
  Save().Set(SaveManager::SaveKeyInt::STAGE_ID, 7);
  // Created after OnPlay, so that "play" is not among the entries.
  HubJournal journal;

  GameStateHandler::OnLoad(c.stageId);

  if (c.published) {
    EXPECT_EQ(journal.entries,
              std::vector<std::string>{"load:" + std::to_string(c.stageId) + " in Loading"});
    EXPECT_EQ(GameStateHandler::Current(), GameState::Loading);
  } else {
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(GameStateHandler::Current(), GameState::Play);
  }
  // Loading the final stage already sets the saved id back to 1: 18 does so in a catalogue of 18,
  // but leaves 7 in one of 19.
  EXPECT_EQ(SavedStageId(), c.savedStageIdAfter);
  // The change of scene takes some frames, so the name is read only after them.
  Step(5);
  EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), c.sceneAfter);
}

INSTANTIATE_TEST_SUITE_P(StageIds, OnLoadTest,
                         ::testing::Values(LoadCase{1, true, 7, ""}, LoadCase{17, true, 7, ""},
                                           LoadCase{18, true, 1, ""},
                                           LoadCase{19, false, 1, "Title"},
                                           LoadCase{40, false, 1, "Title"},
                                           // An author's catalogue of 19 stages.
                                           LoadCase{18, true, 7, "", 19},
                                           LoadCase{19, true, 1, "", 19},
                                           LoadCase{20, false, 1, "Title", 19}));

// Both ends of the catalogue: stepping on from the final stage publishes no load and opens the
// title, and stepping back from stage 1 loads stage 1 again.
TEST_F(GameStateHandlerTest, NextStageFromTheFinalStageOpensTheTitleAndPrevStageStopsAtOne) {
  GameStateHandler::OnLoad(Game::GameManager::GameParameter::FINAL_STAGE_ID);
  HubJournal journal;
  GameStateHandler::OnNextStage();
  EXPECT_TRUE(journal.entries.empty());
  Step(5);
  EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "Title");

  GameStateHandler::OnLoad(1);
  GameStateHandler::OnPrevStage();
  GameStateHandler::OnLoad(3);
  GameStateHandler::OnPrevStage();
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"load:1 in Loading", "load:1 in Loading",
                                                       "load:3 in Loading", "load:2 in Loading"}));
}

TEST_F(GameStateHandlerTest,
       InitializeCalledInsideTheLoadNoticeIsDeliveredBeforeLaterLoadSubscribers) {
  std::vector<std::string> seen;
  // Subscribed before the hud and calling OnInitialize from inside the load notice, so one
  // publication runs nested in another.
  auto builder = GameStateHandler::OnLoadEvent().Subscribe([&](std::int32_t) {
    seen.push_back("builder sees " +
                   std::string(GameStateHandler::StateName(GameStateHandler::Current())));
    GameStateHandler::OnInitialize(&stage);
  });
  auto camera = GameStateHandler::OnInitializeEvent().Subscribe([&](const StageData* data) {
    seen.push_back(std::string("camera gets ") + (data == &stage ? "the stage" : "other data"));
  });
  // Gets the same load notice after the builder, when the nested call has already moved the state
  // on. It therefore sees Initialize, though the id it receives is still that of the load.
  auto hud = GameStateHandler::OnLoadEvent().Subscribe([&](std::int32_t id) {
    seen.push_back("hud sees " +
                   std::string(GameStateHandler::StateName(GameStateHandler::Current())) +
                   " for stage " + std::to_string(id));
  });

  GameStateHandler::OnLoad(4);

  EXPECT_EQ(seen, (std::vector<std::string>{"builder sees Loading", "camera gets the stage",
                                            "hud sees Initialize for stage 4"}));
  EXPECT_EQ(TraceArgs("state"), (std::vector<std::string>{"Loading", "Initialize"}));
}

TEST_F(GameStateHandlerTest, InitializeWithoutDataPublishesTheKeptRecordAgain) {
  StageData other;
  std::vector<const StageData*> received;
  auto sub = GameStateHandler::OnInitializeEvent().Subscribe(
      [&](const StageData* data) { received.push_back(data); });
  // Nothing has been kept yet, so the null itself is published.
  GameStateHandler::OnInitialize(nullptr);
  // Leaves Initialize between the calls; without this the next OnInitialize would be ignored as a
  // repeat.
  GameStateHandler::OnPlay();
  GameStateHandler::OnInitialize(&stage);
  GameStateHandler::OnPlay();
  // With a record kept, null means the last one again, so &stage arrives a second time until
  // &other replaces it.
  GameStateHandler::OnInitialize(nullptr);
  GameStateHandler::OnPlay();
  GameStateHandler::OnInitialize(&other);
  EXPECT_EQ(received, (std::vector<const StageData*>{nullptr, &stage, &stage, &other}));
}

TEST_F(GameStateHandlerTest, RetryGoesToNoneAtOnceAndReloadsTheSameStageAfterPointFourSeconds) {
  GameStateHandler::OnLoad(6);
  GameStateHandler::OnPlay();
  HubJournal journal;

  // The retry is announced at once with the state at None, and the reload waits on the runtime's
  // clock, so it can't come before the steps below.
  GameStateHandler::OnRetry();
  EXPECT_EQ(GameStateHandler::Current(), GameState::None);
  EXPECT_EQ(journal.entries, std::vector<std::string>{"retry: in None"});

  Step(3);  // 0.3 s
  EXPECT_EQ(journal.entries.size(), 1u);
  Step();  // 0.4 s
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"retry: in None", "load:6 in Loading"}));
  // Another second shows that the delayed reload fires once only.
  Step(10);
  EXPECT_EQ(journal.entries.size(), 2u);
  EXPECT_EQ(TraceArgs("state"), (std::vector<std::string>{"Loading", "Play", "None", "Loading"}));
}

// The same call is made twice: the first brings the hub into the target state, the second is the
// repeat that is counted.
struct GuardCase {
  const char* name;
  std::function<void()> enterTarget;
  std::size_t publishedOnRepeat;
};

class GuardTest : public GameStateHandlerTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(GuardTest, RepeatingATransitionInItsOwnStatePublishesOnlyWhenUnguarded) {
  GameStateHandler::OnLoad(2);
  GetParam().enterTarget();
  const GameState target = GameStateHandler::Current();
  const std::size_t tracedBefore = TraceArgs("state").size();
  // Created after the first call, so only the repeat's publications are counted.
  HubJournal journal;

  GetParam().enterTarget();

  EXPECT_EQ(journal.entries.size(), GetParam().publishedOnRepeat);
  // A repeat that publishes also traces its state again, and an ignored one leaves no trace.
  EXPECT_EQ(TraceArgs("state").size(), tracedBefore + GetParam().publishedOnRepeat);
  EXPECT_EQ(GameStateHandler::Current(), target);
}

// 0 marks a call that is ignored in its own state, 1 one that publishes each time. Retry's reload
// does not disturb the count, since no frame is stepped here.
INSTANTIATE_TEST_SUITE_P(
    Operations, GuardTest,
    ::testing::Values(GuardCase{"Initialize", [] { GameStateHandler::OnInitialize(nullptr); }, 0},
                      GuardCase{"Play", [] { GameStateHandler::OnPlay(); }, 0},
                      GuardCase{"Clear", [] { GameStateHandler::OnClear(0); }, 0},
                      GuardCase{"Cleared", [] { GameStateHandler::OnCleared(); }, 0},
                      GuardCase{"GameOver", [] { GameStateHandler::OnGameOver(); }, 0},
                      GuardCase{"Settings", [] { GameStateHandler::OnSettings(); }, 1},
                      GuardCase{"Retry", [] { GameStateHandler::OnRetry(); }, 1},
                      GuardCase{"Load", [] { GameStateHandler::OnLoad(2); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Settings lies between the two plays, so the second is no repeat and is published. The journal
// starts after the first play and has neither that nor the load.
TEST_F(GameStateHandlerTest, PlayAfterSettingsPublishesAgainAndLateSubscribersMissEarlierEvents) {
  GameStateHandler::OnLoad(2);
  GameStateHandler::OnPlay();
  HubJournal journal;
  GameStateHandler::OnSettings();
  GameStateHandler::OnPlay();
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"setting: in Settings", "play: in Play"}));
}

}  // namespace
