// A tutorial board on its own: turned away from its first tween step, swung upright by the first
// thing that enters its trigger box, and left alone by every later contact.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/ContactSystem2D.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/stage/tutorial/TutorialBoardController.h"
#include "game/stage/tutorial/TutorialBoardFace.h"
#include "tests/common/ServiceFixture.h"

namespace StackstepTests {
namespace {

using Game::Stage::Tutorial::TutorialBoardController;
using Game::Stage::Tutorial::TutorialBoardFace;

// Seconds per step, so a count of 60 steps covers 0.6 s.
constexpr float STEP = 0.01f;
// Five units keep the walker clear of the board, whose box is 1 wide against the walker's 0.8;
// ON_BOARD puts both centres on the same spot.
constexpr Engine::Vector3 AWAY{5.0f, 0.0f, 0.0f};
constexpr Engine::Vector3 ON_BOARD{0.0f, 0.0f, 0.0f};

class TutorialBoardTest : public ServiceFixture {
 protected:
  TutorialBoardTest() {
    // Contact state lives outside the fixture, so it is reset both before and after each test to
    // keep one test's contacts from reaching the next.
    Engine::ContactSystem2D::ResetForTests();
    static_cast<Engine::HeadlessPlatform&>(Runtime().GetPlatform()).SetFixedStep(STEP);
    // The builder fills in picture and board through the captured fixture, and the tests read the
    // angle and the shown state through those pointers.
    Engine::Instantiate(
        {"Board", [this](Engine::SceneObject& root) {
           root.AddComponent<Engine::BoxCollider2D>(Engine::Vector2{1.0f, 1.0f}, true);
           picture = &root.CreateChild("Picture").GetTransform();
           board = &root.AddComponent<TutorialBoardController>();
           board->spriteTrans = picture;
         }});
    walker = &Engine::CreateObject("Walker");
    // The walker is moved away before it gets its collider, so it never has a box lying over the
    // board at the origin.
    walker->GetTransform().SetPosition(AWAY);
    walker->AddComponent<Engine::BoxCollider2D>(Engine::Vector2{0.8f, 0.8f}, false);
  }
  ~TutorialBoardTest() override { Engine::ContactSystem2D::ResetForTests(); }

  float Angle() const { return picture->LocalRotation(); }

  Engine::Transform* picture = nullptr;
  TutorialBoardController* board = nullptr;
  Engine::SceneObject* walker = nullptr;
};

TEST_F(TutorialBoardTest, ANewBoardIsTurnedAwayFromTheNextTweenStep) {
  EXPECT_FLOAT_EQ(Angle(), 0.0f) << "a tween of 0 s waits for the tween step";
  Step();
  EXPECT_FLOAT_EQ(Angle(), TutorialBoardController::HIDDEN_ANGLE);
  EXPECT_FALSE(board->IsShown());
  Step(50);
  EXPECT_FLOAT_EQ(Angle(), TutorialBoardController::HIDDEN_ANGLE) << "nothing touched it";
}

TEST_F(TutorialBoardTest, AContactSwingsItUprightThroughDecreasingAnglesWithAnOvershoot) {
  // This step applies the hidden angle, so the swing starts from there and not from the 0 degrees
  // of a new board.
  Step();
  walker->GetTransform().SetPosition(ON_BOARD);
  Step();
  EXPECT_TRUE(board->IsShown());

  std::vector<float> angles;
  for (int i = 0; i < 60; ++i) {
    Step();
    angles.push_back(Angle());
  }
  // The lowest angle marks the peak of the overshoot. Angles must fall strictly up to that point
  // only, since afterwards the picture turns back up to 0.
  std::size_t lowest = 0;
  for (std::size_t i = 1; i < angles.size(); ++i)
    if (angles[i] < angles[lowest]) lowest = i;
  for (std::size_t i = 1; i <= lowest; ++i) EXPECT_LT(angles[i], angles[i - 1]) << i;
  EXPECT_LT(angles[lowest], 0.0f) << "out-back goes past upright before it settles";
  EXPECT_FLOAT_EQ(angles.back(), 0.0f);
}

TEST_F(TutorialBoardTest, LaterContactsNeverTurnItAgain) {
  Step();
  walker->GetTransform().SetPosition(ON_BOARD);
  // Twenty steps leave the swing unfinished, so leaving and entering again happens in the middle
  // of it. A restart would throw the angle back towards the hidden one, above midSwing.
  Step(20);
  const float midSwing = Angle();
  walker->GetTransform().SetPosition(AWAY);
  Step();
  walker->GetTransform().SetPosition(ON_BOARD);
  Step();
  EXPECT_LT(Angle(), midSwing) << "the swing goes on; it does not start over";
  // By now over 0.6 s have passed since the first contact, enough for the swing to settle. The
  // next entry therefore tests a board at rest.
  Step(40);
  EXPECT_FLOAT_EQ(Angle(), 0.0f);
  walker->GetTransform().SetPosition(AWAY);
  Step();
  walker->GetTransform().SetPosition(ON_BOARD);
  Step(30);
  EXPECT_FLOAT_EQ(Angle(), 0.0f);
  EXPECT_TRUE(board->IsShown());
}

TEST(TutorialBoardFaceTest, TheBackShowsWhileThePictureIsMoreThanAQuarterTurnAway) {
  struct Case {
    float degrees;
    bool back;
  };
  // What counts is the distance from upright after whole turns are removed: 359 is 1 degree away
  // and shows the front, 540 equals 180 and shows the back. Exactly 90 still counts as the front.
  for (const Case& c :
       {Case{0.0f, false}, Case{179.0f, true}, Case{90.0f, false}, Case{91.0f, true},
        Case{-17.0f, false}, Case{-179.0f, true}, Case{359.0f, false}, Case{540.0f, true}})
    EXPECT_EQ(TutorialBoardFace::IsBackShown(c.degrees), c.back) << c.degrees;
}

}  // namespace
}  // namespace StackstepTests
