/*
 * Runs the ready-made transform tweens on a headless runtime and checks where position, scale and
 * rotation end up. The tweens are made from a transform, moved on by whole frames of 0.05 s, and
 * read back through the same transform. The last tests cover the binding to the transform's
 * object, which ends a tween of its own accord but lets a sequence around it go on.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace {

using Engine::Ease;
using Engine::Vector3;
namespace Tweens = Engine::Tweens;

class TransformTweensTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>(0.05f)};
};

TEST_F(TransformTweensTest, MoveReachesTheWorldPositionUnderAMovedParent) {
  auto& parent = Engine::CreateObject("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  auto& child = Engine::CreateObject("Child", &parent.GetTransform());
  auto tween = Tweens::Move(child.GetTransform(), {2, 3, 0}, 0.2f);
  runtime.RunFor(0.2f);
  EXPECT_EQ(child.GetTransform().Position(), (Vector3{2, 3, 0}));
  // The parent stands at x = 10, so a world x of 2 is 2 - 10 = -8 for the child.
  EXPECT_EQ(child.GetTransform().LocalPosition(), (Vector3{-8, 3, 0}));
}

TEST_F(TransformTweensTest, AxisMovesLeaveTheOtherAxisToItsOwnTween) {
  auto& object = Engine::CreateObject("Player");
  auto& t = object.GetTransform();
  // Both tweens write in the same frames. If either wrote the whole position from its own start
  // value, it would undo the other's axis.
  auto across = Tweens::MoveX(t, 1.0f, 0.2f);
  auto down = Tweens::MoveY(t, -2.0f, 0.2f);
  runtime.RunFor(0.2f);
  EXPECT_EQ(t.Position(), (Vector3{1, -2, 0}));
}

TEST_F(TransformTweensTest, ScaleAndLocalMoveLand) {
  auto& object = Engine::CreateObject("Button");
  auto& t = object.GetTransform();
  t.SetLocalScale({0.6f, 0.6f, 0.6f});
  auto pop = Tweens::Scale(t, 1.0f, 0.1f);
  // OutBack runs past 4 on the way, but the curve is exactly 1 at its end, so the last write is
  // exact.
  auto slide = Tweens::LocalMoveY(t, 4.0f, 0.1f).SetEase(Ease::OutBack);
  runtime.RunFor(0.1f);
  EXPECT_EQ(t.LocalScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(t.LocalPosition(), (Vector3{0, 4, 0}));
}

TEST_F(TransformTweensTest, TurnedAwayBoardTurnsBackThroughDecreasingAngles) {
  auto& board = Engine::CreateObject("Board");
  auto& t = board.GetTransform();
  auto away = Tweens::LocalRotate(t, 179.0f, 0.0f);
  EXPECT_FLOAT_EQ(t.LocalRotation(), 0.0f);  // a 0 s tween waits for the tween step
  runtime.Step();
  EXPECT_FLOAT_EQ(t.LocalRotation(), 179.0f);
  auto back = Tweens::LocalRotate(t, 0.0f, 0.5f).SetEase(Ease::Linear);
  float previous = t.LocalRotation();
  // Ten frames of 0.05 s cover the half second, each taking off about 17.9 degrees. A turn the
  // other way, up through 360, would fail at the first frame.
  for (int i = 0; i < 10; ++i) {
    runtime.Step();
    EXPECT_LT(t.LocalRotation(), previous);
    previous = t.LocalRotation();
  }
  EXPECT_FLOAT_EQ(t.LocalRotation(), 0.0f);
}

TEST_F(TransformTweensTest, ShortcutsAreBoundToTheTransformsObject) {
  auto& object = Engine::CreateObject("Wall");
  auto& t = object.GetTransform();
  auto rise = Tweens::MoveY(t, 4.0f, 0.5f);
  runtime.Step();
  object.Destroy();
  runtime.Step();
  // The object goes at the end of the first step, and the tween ends in the step after it.
  runtime.Step();
  EXPECT_FALSE(rise.IsActive());
}

TEST_F(TransformTweensTest, ChildBoundToADestroyedObjectIsSkippedWhileTheSequenceGoesOn) {
  auto& gone = Engine::CreateObject("Gone");
  auto& kept = Engine::CreateObject("Kept");
  int calls = 0;
  auto sequence = Engine::Sequence::Create()
                      .Append(Tweens::MoveY(gone.GetTransform(), 1.0f, 0.1f))
                      .Join(Tweens::MoveY(kept.GetTransform(), 2.0f, 0.1f))
                      .AppendCallback([&] { ++calls; });
  gone.Destroy();
  runtime.RunFor(0.2f);
  EXPECT_FLOAT_EQ(kept.GetTransform().Position().y, 2.0f);
  // The callback comes after the lost tween in the timeline, so it shows that the sequence did not
  // stop there.
  EXPECT_EQ(calls, 1);
}

}  // namespace
