/*
 * Checks how the camera moves when a stage is initialized. The fixture places a camera with a
 * controller at a home framing, the tests publish stage data through GameStateHandler, and the
 * runtime's clock then carries the glide. The target is home plus the stage's offsets, not the
 * current place plus them. Between two initializations a test has to call OnPlay, because the hub
 * does not publish Initialize again while it is already in that state.
 */
#include "game/game_camera/GameCameraController.h"

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "game/game_manager/GameStateHandler.h"
#include "tests/common/ServiceFixture.h"

namespace {

using Game::GameCamera::GameCameraController;
using Game::GameManager::GameStateHandler;
using Game::Stage::StageData;

class GameCameraControllerTest : public StackstepTests::ServiceFixture {
 protected:
  // The position and size given here are the home framing, (0.5, -1) and 6, from which the
  // expected values in the tests are worked out.
  GameCameraControllerTest() {
    Engine::Instantiate({"Main Camera",
                         [this](Engine::SceneObject& object) {
                           camera = &object.AddComponent<Engine::Camera>();
                           camera->SetOrthographicSize(6.0f);
                           object.AddComponent<GameCameraController>().cam = camera;
                         }},
                        {0.5f, -1.0f, -10.0f});
  }
  // Fills in the camera offsets alone. The tests keep the result in a local, because the hub is
  // given its address and holds on to it after the call.
  static StageData Stage(Engine::Vector2 offset, float sizeOffset) {
    StageData data;
    data.CameraPosOffset = offset;
    data.CameraSizeOffset = sizeOffset;
    return data;
  }
  Engine::Vector3 Position() const { return camera->GetTransform().Position(); }
  Engine::Camera* camera = nullptr;
};

TEST_F(GameCameraControllerTest, GlidesToTheHomeFramingShiftedByTheStageOffsetsIn0_6s) {
  const StageData shifted = Stage({1.0f, -0.5f}, 2.0f);
  GameStateHandler::OnInitialize(&shifted);
  // Half of the 0.6 s: x must be strictly between the home 0.5 and the target 1.5, which rules out
  // a jump.
  Runtime().RunFor(0.3f);
  EXPECT_GT(Position().x, 0.5f);
  EXPECT_LT(Position().x, 1.5f);
  // Now 0.65 s in all, past the end. The target is 0.5 + 1 = 1.5, -1 - 0.5 = -1.5 and size 6 + 2 =
  // 8, while z stays as it was.
  Runtime().RunFor(0.35f);
  EXPECT_FLOAT_EQ(Position().x, 1.5f);
  EXPECT_FLOAT_EQ(Position().y, -1.5f);
  EXPECT_FLOAT_EQ(Position().z, -10.0f);
  EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 8.0f);

  // Zero offsets bring it back home from wherever the last stage left it.
  const StageData home = Stage({0.0f, 0.0f}, 0.0f);
  GameStateHandler::OnPlay();
  GameStateHandler::OnInitialize(&home);
  Runtime().RunFor(0.7f);
  EXPECT_FLOAT_EQ(Position().x, 0.5f);
  EXPECT_FLOAT_EQ(Position().y, -1.0f);
  EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 6.0f);
}

TEST_F(GameCameraControllerTest, ASecondInitializationStopsTheFirstFramingWhereItStands) {
  const StageData first = Stage({4.0f, 0.0f}, 4.0f);
  // Target from home: x 0.5 - 2 = -1.5, y -1 + 1 = 0, size 6 - 1 = 5.
  const StageData second = Stage({-2.0f, 1.0f}, -1.0f);
  GameStateHandler::OnInitialize(&first);
  Runtime().RunFor(0.3f);
  const float reachedX = Position().x;
  ASSERT_GT(reachedX, 0.5f);
  ASSERT_LT(reachedX, 4.5f);

  GameStateHandler::OnPlay();
  GameStateHandler::OnInitialize(&second);
  Runtime().RunFrames(1);
  // The next step starts from where the first framing stopped, not from its target.
  EXPECT_LT(Position().x, reachedX);
  EXPECT_GT(Position().x, -1.5f);
  Runtime().RunFor(0.4f);
  EXPECT_GT(Position().x, -1.5f) << "the second framing runs its full 0.6 s";
  Runtime().RunFor(0.2f);
  EXPECT_FLOAT_EQ(Position().x, -1.5f);
  EXPECT_FLOAT_EQ(Position().y, 0.0f);
  EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 5.0f);
}

}  // namespace
