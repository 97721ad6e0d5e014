/*
 * Tests the path from a press on the pad to a request the game can act on. A queued pointer press
 * reaches a button during a step, the listener puts it in a short queue, and in the Play state it
 * publishes one request a frame in the order of the presses. Outside Play, or while IsActive is
 * false, presses wait instead of being lost. The fixture subscribes to the request streams and
 * collects them in one list, so the tests can compare order across streams.
 */
#include "game/input/InputListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/ButtonController.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/UiPointer.h"
#include "game/game_manager/GameStateHandler.h"
#include "tests/game/player/PlayWorld.h"

namespace {

using Game::GameManager::GameStateHandler;
using Game::Input::Direction;
using Game::Input::InputListener;

class InputListenerTest : public StackstepTests::PlayWorld {
 protected:
  // The services come first, then the pad, which sets up the listener and buttons the tests use,
  // and last the subscriptions, so that requests are recorded from the first step on.
  InputListenerTest() {
    CreateServices();
    CreatePad();
    Listen();
  }

  // Every request published, in order: "L", "R", "clone", "switch", "retry", "settings".
  void Listen() {
    subscriptions.push_back(InputListener::OnMoveEvent().Subscribe(
        [this](Direction d) { published.push_back(d == Direction::Left ? "L" : "R"); }));
    subscriptions.push_back(InputListener::OnCloneEvent().Subscribe(
        [this](Engine::Unit) { published.push_back("clone"); }));
    subscriptions.push_back(InputListener::OnSwitchOwnerEvent().Subscribe(
        [this](Engine::Unit) { published.push_back("switch"); }));
    subscriptions.push_back(InputListener::OnRetryEvent().Subscribe(
        [this](Engine::Unit) { published.push_back("retry"); }));
    subscriptions.push_back(InputListener::OnSettingsEvent().Subscribe(
        [this](Engine::Unit) { published.push_back("settings"); }));
  }
  // Only queues the press: the button gets it in the next Step(). The returned pointer id is
  // needed to release it with QueueUp; tests that don't release it leave the button held.
  int HoldDown(int button) {
    return Engine::UiPointer::QueueDown(pad[static_cast<std::size_t>(button)]->Object());
  }
  // Reads the fader's value directly, which shows whether a button is drawn as enabled.
  float Alpha(int button) const {
    return pad[static_cast<std::size_t>(button)]
        ->Object()
        .GetComponent<Engine::GroupFader>()
        ->Alpha;
  }

  std::vector<std::string> published;
  std::vector<Engine::Subscription> subscriptions;
};

TEST_F(InputListenerTest, AHeldLeftPublishesOneLeftAndNothingMore) {
  GameStateHandler::OnPlay();
  const int pointer = HoldDown(InputListener::LEFT_BUTTON);
  Step();
  EXPECT_EQ(published, std::vector<std::string>{"L"}) << "published in the frame of the press";

  // Thirty frames of holding and then the release add nothing: a request comes from the press
  // alone, with no repeat.
  Step(30);
  Engine::UiPointer::QueueUp(pointer);
  Step(5);
  EXPECT_EQ(published, std::vector<std::string>{"L"});
}

TEST_F(InputListenerTest, TwoPressesInOneFrameBothPlayInTheirOrder) {
  GameStateHandler::OnPlay();
  HoldDown(InputListener::LEFT_BUTTON);
  HoldDown(InputListener::CLONE_BUTTON);
  Step(3);
  // Both presses were taken in one frame but are published in separate ones, so more than one step
  // is needed.
  EXPECT_EQ(published, (std::vector<std::string>{"L", "clone"}));
}

// Three presses wait; a fourth is turned away with the refusal's sound instead of its own, and an
// undo waits its turn among them.
TEST_F(InputListenerTest, ThreePressesWaitAndAFourthIsRefusedWithItsSound) {
  // Outside Play nothing is published, so the queue can fill up.
  GameStateHandler::OnSettings();
  InputListener& listener = *this->listener;
  int undos = 0;
  subscriptions.push_back(
      InputListener::OnUndoEvent().Subscribe([&undos](Engine::Unit) { ++undos; }));
  HoldDown(InputListener::RIGHT_BUTTON);
  Step();
  // PressUndo tells whether the undo was taken: true here with one press waiting, false below when
  // R, U and L fill the queue.
  EXPECT_TRUE(listener.PressUndo());
  HoldDown(InputListener::LEFT_BUTTON);
  Step();
  // Drops the sounds of the accepted presses, leaving only those of the two refusals.
  ClearSounds();
  HoldDown(InputListener::CLONE_BUTTON);
  Step();
  EXPECT_FALSE(listener.PressUndo());
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"cantClone", "cantClone"}));
  EXPECT_EQ(listener.Queued(), "RUL");

  GameStateHandler::OnPlay();
  // Three waiting requests need three frames. The undo goes out between R and L on its own stream,
  // so it is counted and does not appear in the published list.
  Step(3);
  EXPECT_EQ(published, (std::vector<std::string>{"R", "L"}));
  EXPECT_EQ(undos, 1);
  EXPECT_EQ(listener.Queued(), "");
}

TEST_F(InputListenerTest, ARetryTheSettingsTheClearAndALoadEmptyTheQueue) {
  InputListener& listener = *this->listener;
  const std::function<void()> events[] = {
      [] { GameStateHandler::OnRetry(); }, [] { GameStateHandler::OnSettings(); },
      [] { GameStateHandler::OnClear(0); }, [] { GameStateHandler::OnLoad(2); }};
  for (const auto& event : events) {
    // Brings the hub back to a state in which a press waits, since each event below leaves it in a
    // different one.
    GameStateHandler::OnGameOver();
    HoldDown(InputListener::RIGHT_BUTTON);
    Step();
    ASSERT_EQ(listener.Queued(), "R");
    event();
    EXPECT_EQ(listener.Queued(), "");
  }
  // Play would publish whatever still waited, so an empty list shows that the presses are gone and
  // not merely hidden from Queued().
  GameStateHandler::OnPlay();
  Step(3);
  EXPECT_TRUE(published.empty());
}

TEST_F(InputListenerTest, OneRequestAFrameInPressOrder) {
  GameStateHandler::OnPlay();
  for (int button :
       {InputListener::RIGHT_BUTTON, InputListener::SWITCH_BUTTON, InputListener::LEFT_BUTTON}) {
    HoldDown(button);
    Step();
  }
  EXPECT_EQ(published, (std::vector<std::string>{"R", "switch", "L"}));
}

// Each button's press reaches the rules as their own action, ahead of its stream by kind.
TEST_F(InputListenerTest, EveryPressIsPublishedAsTheRulesActionFirst) {
  GameStateHandler::OnPlay();
  // Actions go into the same list as the streams, which makes their order visible: the clone
  // button leaves "C" and then "clone". For a move both entries read alike, so L and R appear
  // twice.
  subscriptions.push_back(InputListener::OnActionEvent().Subscribe([this](Game::Rules::Action a) {
    published.push_back(std::string(1, static_cast<char>(a)));
  }));
  for (int button : {InputListener::LEFT_BUTTON, InputListener::RIGHT_BUTTON,
                     InputListener::CLONE_BUTTON, InputListener::SWITCH_BUTTON}) {
    HoldDown(button);
    Step();
  }
  EXPECT_EQ(published, (std::vector<std::string>{"L", "L", "R", "R", "C", "clone", "S", "switch"}));
}

TEST_F(InputListenerTest, PressesOutsidePlayWaitForPlayInTheirOrder) {
  GameStateHandler::OnSettings();
  HoldDown(InputListener::RIGHT_BUTTON);
  Step(10);
  EXPECT_TRUE(published.empty());

  HoldDown(InputListener::SWITCH_BUTTON);
  Step(10);
  GameStateHandler::OnPlay();
  // A single frame of Play lets out only the older press; the switch has to wait for the next.
  Step();
  EXPECT_EQ(published, std::vector<std::string>{"R"}) << "one a frame";
  Step(10);
  EXPECT_EQ(published, (std::vector<std::string>{"R", "switch"}));
}

TEST_F(InputListenerTest, NoPublishingWhileInactive) {
  GameStateHandler::OnPlay();
  InputListener::IsActive = false;
  HoldDown(InputListener::CLONE_BUTTON);
  Step(3);
  EXPECT_TRUE(published.empty());
  // The press made while inactive was kept, so it is published now without a new one.
  InputListener::IsActive = true;
  Step();
  EXPECT_EQ(published, std::vector<std::string>{"clone"});
}

struct SwitchCase {
  int stageId;
  bool switchShown;
};

class SwitchButtonTest : public InputListenerTest,
                         public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchButtonTest, OnlyStagesAfterTheThirdHaveTheSwitchButton) {
  // No step follows, so the pad has to change within the load notice itself.
  GameStateHandler::OnLoad(GetParam().stageId);
  EXPECT_EQ(pad[InputListener::SWITCH_BUTTON]->Object().ActiveSelf(), GetParam().switchShown);
  EXPECT_TRUE(pad[InputListener::CLONE_BUTTON]->Object().ActiveSelf());
}

// Stages 3 and 4 are the border; the clone button is there on both sides of it.
INSTANTIATE_TEST_SUITE_P(Stages, SwitchButtonTest,
                         ::testing::Values(SwitchCase{1, false}, SwitchCase{3, false},
                                           SwitchCase{4, true}, SwitchCase{17, true}));

TEST_F(InputListenerTest, ADisabledCloneButtonIsTranslucentAndDeafUntilEnabledAgain) {
  GameStateHandler::OnPlay();
  listener->SetCloneButtonEnabled(false);
  EXPECT_FLOAT_EQ(Alpha(InputListener::CLONE_BUTTON), InputListener::DISABLED_ALPHA);
  EXPECT_FLOAT_EQ(Alpha(InputListener::LEFT_BUTTON), 1.0f) << "the other buttons are untouched";
  // A press on a disabled button is neither queued nor answered with a sound, not even the
  // refusal's. That is why only one "clone" appears after it is enabled again.
  HoldDown(InputListener::CLONE_BUTTON);
  Step(3);
  EXPECT_TRUE(published.empty());
  EXPECT_TRUE(Sounds().empty());

  listener->SetCloneButtonEnabled(true);
  EXPECT_FLOAT_EQ(Alpha(InputListener::CLONE_BUTTON), InputListener::ENABLED_ALPHA);
  Press("clone");
  EXPECT_EQ(published, std::vector<std::string>{"clone"});
}

TEST_F(InputListenerTest, TheMoveAndSwitchSettersReachTheirButtons) {
  // One setter covers both move buttons, and the clone button must keep its own state.
  listener->SetMoveButtonEnabled(false);
  listener->SetSwitchButtonEnabled(false);
  EXPECT_FALSE(pad[InputListener::LEFT_BUTTON]->enabled);
  EXPECT_FALSE(pad[InputListener::RIGHT_BUTTON]->enabled);
  EXPECT_TRUE(pad[InputListener::CLONE_BUTTON]->enabled);
  EXPECT_FALSE(pad[InputListener::SWITCH_BUTTON]->enabled);
  EXPECT_FLOAT_EQ(Alpha(InputListener::SWITCH_BUTTON), InputListener::DISABLED_ALPHA);
}

TEST_F(InputListenerTest, ShowingThePadPopsEveryButtonFromSixTenthsAndHidingIsImmediate) {
  listener->HideButtons();
  EXPECT_FALSE(padParent->ActiveSelf());
  listener->ShowButtons();
  EXPECT_TRUE(padParent->ActiveSelf());
  // The scale is already 0.6 before any frame has run, so the buttons don't flash at full size
  // first; 0.2 s later they have reached 1.
  for (const auto& button : pad) EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 0.6f);
  Wait(0.2f);
  for (const auto& button : pad) EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().y, 1.0f);
}

// The list also listens for retry and settings, so a stray one would show up among the four.
TEST_F(InputListenerTest, PadPressesNeverRaiseTheRetryOrSettingsStreams) {
  GameStateHandler::OnPlay();
  for (const char* action : {"left", "right", "clone", "switch"}) Press(action);
  EXPECT_EQ(published, (std::vector<std::string>{"L", "R", "clone", "switch"}));
}

}  // namespace
