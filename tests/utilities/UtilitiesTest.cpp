/*
 * Checks the colour, transform and sprite-animation helpers on a headless runtime with frames of a
 * fixed 0.125 s. Each test builds its objects with Engine::CreateObject or as children of such an
 * object, calls a helper or adds an animator, and reads the components back. Time passes only when
 * a test steps the runtime, so a number of frames stands for an exact number of seconds. Effects
 * that wait for the end of a frame, such as destroyed children, show only after a step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "utilities/ColorExtensions.h"
#include "utilities/SpriteAnimator.h"
#include "utilities/TransformExtensions.h"

namespace {

using Engine::Color;
using Utilities::ColorExtensions;
using Utilities::SpriteAnimator;
using Utilities::TransformExtensions;

class UtilitiesTest : public ::testing::Test {
 protected:
  // The runtime's unique_ptr takes ownership of this object, so it must not be deleted here. It
  // has to be declared before `runtime`, because members are initialised in the order of their
  // declaration.
  Engine::HeadlessPlatform* platform = new Engine::HeadlessPlatform(0.125f);
  Engine::Runtime runtime{std::unique_ptr<Engine::Platform>(platform)};
  // The tests tell these sprites apart by address, so no image data is needed.
  Engine::Sprite frames[3] = {{.name = "a"}, {.name = "b"}, {.name = "c"}};
};

TEST_F(UtilitiesTest, SetAlphasInChildrenChangesRenderersAndGraphicsOfActiveObjectsOnly) {
  auto& root = Engine::CreateObject("Root");
  auto& rootRenderer = root.AddComponent<Engine::SpriteRenderer>();
  rootRenderer.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  auto& child = root.CreateChild("Child");
  auto& image = child.AddComponent<Engine::UiImage>();
  image.SetColor({0.1f, 0.3f, 0.5f, 0.9f});
  auto& hidden = root.CreateChild("Hidden");
  auto& hiddenRenderer = hidden.AddComponent<Engine::SpriteRenderer>();
  auto& underHidden = hidden.CreateChild("UnderHidden").AddComponent<Engine::UiImage>();
  // Hiding the parent is enough to exclude "UnderHidden" too, although that object was never
  // switched off itself. Both keep the white they were created with.
  hidden.SetActive(false);

  ColorExtensions::SetAlphasInChildren(root, 0.25f);

  // The alpha is replaced, not multiplied: the image goes from 0.9 to 0.25, not to 0.225, and the
  // other channels stay as they were.
  EXPECT_EQ(rootRenderer.GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
  EXPECT_EQ(image.GetColor(), (Color{0.1f, 0.3f, 0.5f, 0.25f}));
  EXPECT_EQ(hiddenRenderer.GetColor(), Color::White());
  EXPECT_EQ(underHidden.GetColor(), Color::White());
}

TEST_F(UtilitiesTest, DestroyChildrenTakesEveryChildAfterTheFrame) {
  auto& parent = Engine::CreateObject("Parent");
  TransformExtensions::DestroyChildren(parent.GetTransform());  // none: nothing happens
  for (const char* name : {"a", "b", "c"}) parent.CreateChild(name);
  TransformExtensions::DestroyChildren(parent.GetTransform());
  EXPECT_EQ(parent.GetTransform().ChildCount(), 3);  // still there until the frame ends
  runtime.Step();
  EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
  EXPECT_NE(runtime.GetWorld().FindObject("Parent"), nullptr);
}

TEST_F(UtilitiesTest, SetPosMovesAlongOneWorldAxis) {
  auto& parent = Engine::CreateObject("Parent");
  parent.GetTransform().SetPosition({10, 20, 30});
  auto& child = parent.CreateChild("Child");
  child.GetTransform().SetLocalPosition({1, 2, 3});
  // The child starts at the world position (11, 22, 33), the parent's plus its own offset. Setting
  // x to 0 therefore means the world's 0, which is a local x of -10; a helper that wrote the local
  // value would give 10.
  TransformExtensions::SetPosX(child.GetTransform(), 0);
  EXPECT_EQ(child.GetTransform().Position(), (Engine::Vector3{0, 22, 33}));
  TransformExtensions::SetPosY(child.GetTransform(), -1);
  TransformExtensions::SetPosZ(child.GetTransform(), 5);
  EXPECT_EQ(child.GetTransform().Position(), (Engine::Vector3{0, -1, 5}));
}

TEST_F(UtilitiesTest, SpriteAnimatorCyclesFramesOnRendererAndImageAndFreezesWhenDisabled) {
  auto& object = Engine::CreateObject("Anim");
  auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
  auto& image = object.AddComponent<Engine::UiImage>();
  auto& animator = object.AddComponent<SpriteAnimator>(
      std::vector<const Engine::Sprite*>{&frames[0], &frames[1], &frames[2]}, 0.3f);
  // The first sprite is set as soon as the animator is added, before a frame has run, and on both
  // components of the object.
  EXPECT_EQ(renderer.GetSprite(), &frames[0]);
  EXPECT_EQ(image.GetSprite(), &frames[0]);

  std::vector<int> shown;
  // Each change takes 0.3 s off the time gathered: 0.375 leaves 0.075, 0.325 leaves 0.025, and 0.4
  // leaves 0.1. The last change wraps from index 2 to 0.
  for (int i = 0; i < 8; ++i) {
    runtime.Step();
    shown.push_back(animator.CurrentIdx());
  }
  // 0.125 s a frame against 0.3 s a sprite: the leftover time carries, so the changes come at
  // 0.375 s, 0.625 s and 1.0 s.
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 2, 0}));
  EXPECT_EQ(renderer.GetSprite(), &frames[0]);

  // Time spent disabled is not counted: ten frames are 1.25 s and would otherwise force changes.
  // After enabling, the kept 0.1 s grows to 0.225, still too little, and then to 0.35, which
  // brings the next sprite.
  animator.IsEnable = false;
  runtime.RunFrames(10);
  EXPECT_EQ(animator.CurrentIdx(), 0);
  animator.IsEnable = true;
  runtime.Step();
  EXPECT_EQ(animator.CurrentIdx(), 0);  // resumes from the same leftover 0.1 s
  runtime.Step();
  EXPECT_EQ(animator.CurrentIdx(), 1);
  EXPECT_EQ(image.GetSprite(), &frames[1]);
}

TEST_F(UtilitiesTest, SpriteAnimatorCatchesUpAfterAStallOneFrameChangeAtATime) {
  auto& object = Engine::CreateObject("Anim");
  object.AddComponent<Engine::SpriteRenderer>();
  auto& animator = object.AddComponent<SpriteAnimator>(
      std::vector<const Engine::Sprite*>{&frames[0], &frames[1], &frames[2]}, 0.1f);
  // A step makes one change at most, so 0.35 s moves the index to 1 and leaves 0.25 s in store.
  runtime.Step(0.35f);  // three and a half intervals at once
  EXPECT_EQ(animator.CurrentIdx(), 1);
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    // Steps of no length add no time, so these changes are paid from the store: 0.25 falls to 0.15
    // at index 2 and to 0.05 at index 0. That is less than an interval, and the index then rests.
    runtime.Step(0.0f);
    shown.push_back(animator.CurrentIdx());
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 0, 0, 0}));
}

TEST_F(UtilitiesTest, SpriteAnimatorWithOneSpriteShowsItAgainAndAgain) {
  auto& object = Engine::CreateObject("Anim");
  auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
  auto& animator =
      object.AddComponent<SpriteAnimator>(std::vector<const Engine::Sprite*>{&frames[2]}, 0.1f);
  // Every frame of 0.125 s is longer than the 0.1 s interval, so changes do fall due; with a
  // single sprite the index wraps from 0 to 0.
  runtime.RunFrames(5);
  EXPECT_EQ(animator.CurrentIdx(), 0);
  EXPECT_EQ(renderer.GetSprite(), &frames[2]);
}

}  // namespace
