/*
 * Plays the clear canvas on a headless runtime with a fixed frame time and checks its timeline:
 * the pop of each caption character, two sounds, the parts that stay hidden and the change to
 * stage select. Open builds the canvas and notes the time, and RunTo steps to a moment counted
 * from there. The tests then read the text animator, the trace of effects and scenes, or the
 * active scene. The fixture loads its game scene first, because the canvas relies on the services
 * and the transition manager in it.
 */
#include "game/ui/ClearCanvasController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/audio/AudioManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Objects.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "scenes/shared/ServiceObjects.h"
#include "tests/common/ServiceFixture.h"
#include "utilities/SpriteAnimator.h"

namespace {

using Engine::Vector2;
using Game::UI::ClearCanvasController;

// The fixed frame time makes every sampled moment repeatable, so checks can sit 0.01 s on either
// side of an event.
constexpr float STEP = 0.01f;
// Its blue of 0.4 lies far below the 0.9 that the pop test takes for a flash, so the resting
// colour can't be mistaken for one.
constexpr Engine::Color GOLD{1.0f, 0.8f, 0.4f, 1.0f};

// A game screen stand-in ("Game": services and a transition manager) and a stage-select stub to
// leave for; the canvas is a bare caption, second caption and picture.
class ClearCanvasControllerTest : public StackstepTests::ServiceFixture {
 protected:
  ClearCanvasControllerTest() {
    static_cast<Engine::HeadlessPlatform&>(Runtime().GetPlatform()).SetFixedStep(STEP);
    // Gives each effect name a clip made in memory, so the sounds can be started without loading
    // audio files.
    for (const char* name : Scenes::ServiceObjects::EFFECT_NAMES)
      Engine::ClipLibrary::Add(Engine::SoundClip::Constant(name, 0.0f, 0.5f));
    Runtime().Scenes().RegisterScene("Game", [](Engine::World& world) {
      Scenes::ServiceObjects::Ensure();
      world.CreateObject("Transition").AddComponent<Common::Transition::TransitionManager>();
    });
    Runtime().Scenes().LoadSceneImmediately("Game");
    Step();
  }

  // Called by the tests that run past 1.4 s. The others stop by 1.35 s and so never see the screen
  // change.
  void RegisterSelect() {
    Runtime().Scenes().RegisterScene(
        "Select", [](Engine::World& world) { world.CreateObject("SelectRoot"); });
  }

  ClearCanvasController& Open(const std::string& caption) {
    Engine::Template canvas{
        "ClearCanvas", [this, caption](Engine::SceneObject& root) {
          auto& clear = root.CreateChild("Clear").AddComponent<Engine::UiText>(caption, 100.0f);
          clear.SetColor(GOLD);
          auto& next = root.CreateChild("Next").AddComponent<Engine::UiText>("NEXT");
          Engine::SceneObject& player = root.CreateChild("Player");
          auto& rect = player.AddComponent<Engine::RectTransform>();
          player.AddComponent<Engine::UiImage>();
          // The animator keeps the addresses of the fixture's sprites. At 0.05 s a picture it
          // would soon leave the first one if it were running.
          player.AddComponent<Utilities::SpriteAnimator>(
              std::vector<const Engine::Sprite*>{&frames[0], &frames[1]}, 0.05f);
          auto& controller = root.AddComponent<ClearCanvasController>();
          controller.clearText = &clear;
          controller.nextText = &next;
          controller.player = &rect;
        }};
    root = &Engine::Instantiate(canvas);
    // Time zero for RunTo, which stops half a step before its target. If the summed steps come to
    // a hair under 0.31 s, no extra frame is run.
    openedAt = Runtime().Time();
    return *root->GetComponent<ClearCanvasController>();
  }

  /// Runs frames until `seconds` after the canvas opened.
  void RunTo(double seconds) {
    while (Runtime().Time() - openedAt < seconds - STEP / 2) Step();
  }
  Engine::UiText& Caption() const {
    return *root->FindChild("Clear")->GetComponent<Engine::UiText>();
  }
  std::string Scene() { return Runtime().Scenes().ActiveSceneName(); }
  /// Effects started so far, "name@volume" each.
  std::vector<std::string> Effects() const { return TraceArgs("se"); }
  // Gives the volume of the first source holding the named clip. Sources without a clip are passed
  // over, and -1, which no expected volume equals, stands for a clip not found.
  static float VolumeOf(const std::string& clip) {
    for (const auto& source : Common::Audio::AudioManager::I()->GetSEManager()->AudioSources())
      if (source.audioSource->Clip() && source.audioSource->Clip()->Name == clip)
        return source.audioSource->Volume();
    return -1.0f;
  }

  Engine::Sprite frames[2]{};
  Engine::SceneObject* root = nullptr;
  double openedAt = 0.0;
};

// One character's pop, sampled from its own start (0.04 s x its index after the canvas opened).
struct PopSample {
  const char* when;
  // Counted from the character's own start and not from the opening of the canvas; the test adds
  // the stagger.
  float atSeconds;
  bool flat;      // zero height
  bool risen;     // offset up, not yet back in place
  float alpha;    // the character's own alpha
  bool flashing;  // near white
};

class ClearCaptionPopTest : public ClearCanvasControllerTest,
                            public ::testing::WithParamInterface<PopSample> {};

TEST_P(ClearCaptionPopTest, EveryCharacterFollowsTheSameTimelineStaggeredBy004s) {
  const PopSample& sample = GetParam();
  // The first and last characters of the six in "CLEAR!". Index 5 starts 5 * 0.04 = 0.2 s later,
  // so the sample at 0.9 s is read at 0.9 s for index 0 and at 1.1 s for index 5.
  for (int index : {0, 5}) {
    SCOPED_TRACE("character " + std::to_string(index));
    root = nullptr;
    if (index == 5) {
      // The canvas of the first round has to go before the second opens, and the step lets the
      // destruction take place.
      Engine::Destroy(*Engine::World::Current().FindObject("ClearCanvas"));
      Step();
    }
    Open("CLEAR!");
    RunTo(0.04 * index + sample.atSeconds);
    const Engine::TextAnimator& chars = Caption().Animator();
    EXPECT_EQ(chars.GetCharScale(index).y == 0.0f, sample.flat);
    const float rise = chars.GetCharOffset(index).y;
    if (sample.risen)
      EXPECT_GT(rise, 1.0f);
    else
      EXPECT_NEAR(rise, 0.0f, 0.01f);
    EXPECT_NEAR(chars.GetCharAlpha(index), sample.alpha, 0.01f);
    const Engine::Color c = chars.GetCharColor(index);
    // Blue tells the flash apart: near white it is above 0.9, in the caption's own gold it is 0.4.
    EXPECT_EQ(c.b > 0.9f, sample.flashing) << "blue " << c.b;
    // The pop stretches the height alone, so the width stays at 1 in every sample.
    EXPECT_FLOAT_EQ(chars.GetCharScale(index).x, 1.0f);
  }
}

// The latest sample, Done for index 5, falls at 0.2 + 1.05 = 1.25 s, still ahead of the screen
// change at 1.4 s.
INSTANTIATE_TEST_SUITE_P(
    Timeline, ClearCaptionPopTest,
    ::testing::Values(PopSample{"Waiting", 0.15f, true, false, 0.0f, false},
                      PopSample{"Springing", 0.3f, false, true, 1.0f, false},
                      PopSample{"Dropping", 0.5f, false, true, 1.0f, false},
                      PopSample{"BackInPlace", 0.7f, false, false, 1.0f, false},
                      PopSample{"Flashing", 0.9f, false, false, 1.0f, true},
                      PopSample{"Done", 1.05f, false, false, 1.0f, false}),
    [](const ::testing::TestParamInfo<PopSample>& info) { return info.param.when; });

TEST_F(ClearCanvasControllerTest, TheCaptionIsInvisibleFromTheFirstFrameAndEndsInItsOwnColour) {
  Open("CLEAR!");
  Step();
  // The text's own alpha and that of each character are separate values, and both must be 0 for
  // nothing to flash up in the first frame.
  EXPECT_EQ(Caption().GetAlpha(), 0.0f);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Caption().Animator().GetCharScale(i), (Vector2{1.0f, 0.0f}));
    EXPECT_EQ(Caption().Animator().GetCharAlpha(i), 0.0f);
  }
  // The last of six characters ends its flash at 1.2 s, before the screen may change.
  RunTo(1.21);
  // Index 5 waits 0.2 s and its timeline takes 1.0 s, which gives the 1.2 s above. The colours get
  // a small tolerance, while scale, offset and alpha must land exactly on their resting values.
  for (int i = 0; i < 6; ++i) {
    const Engine::TextAnimator& chars = Caption().Animator();
    EXPECT_EQ(chars.GetCharScale(i), (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(chars.GetCharOffset(i), (Vector2{0.0f, 0.0f}));
    const Engine::Color c = chars.GetCharColor(i);
    EXPECT_NEAR(c.r, GOLD.r, 1e-4f);
    EXPECT_NEAR(c.g, GOLD.g, 1e-4f);
    EXPECT_NEAR(c.b, GOLD.b, 1e-4f);
    EXPECT_EQ(c.a, 1.0f);
  }
}

TEST_F(ClearCanvasControllerTest, TheSecondCaptionAndThePlayerPictureStayHidden) {
  Open("CLEAR!");
  Engine::SceneObject& player = *root->FindChild("Player");
  auto* animator = player.GetComponent<Utilities::SpriteAnimator>();
  // As late as possible while the canvas still exists. A running animator would have gone through
  // about 27 pictures by then.
  RunTo(1.35);
  EXPECT_EQ(root->FindChild("Next")->GetComponent<Engine::UiText>()->GetAlpha(), 0.0f);
  EXPECT_EQ(player.GetTransform().LocalScale(), (Engine::Vector3{0.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(animator->IsEnable);
  EXPECT_EQ(animator->CurrentIdx(), 0) << "its frames stand still";
}

TEST_F(ClearCanvasControllerTest, AppearClearAt03sAndTwinkleAt085sAtTheirVolumes) {
  Open("CLEAR!");
  // Each sound is bracketed 0.01 s before and after its moment, so one that comes early or late by
  // more than a frame fails.
  RunTo(0.29);
  EXPECT_TRUE(Effects().empty());
  RunTo(0.31);
  EXPECT_EQ(Effects(), std::vector<std::string>{"appearClear"});
  EXPECT_FLOAT_EQ(VolumeOf("appearClear"), 1.0f);
  RunTo(0.84);
  EXPECT_EQ(Effects(), std::vector<std::string>{"appearClear"});
  RunTo(0.86);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"appearClear", "twinkle"}));
  EXPECT_FLOAT_EQ(VolumeOf("twinkle"), 0.3f);
}

TEST_F(ClearCanvasControllerTest, StageSelectReplacesTheScreen14sAfterTheCanvasOpenedAndOnlyOnce) {
  RegisterSelect();
  Open("CLEAR!");
  RunTo(1.39);
  EXPECT_EQ(Scene(), "Game") << "loaded long ago, but held back";
  RunTo(1.45);
  EXPECT_EQ(Scene(), "Select");
  EXPECT_EQ(Engine::World::Current().FindObject("ClearCanvas"), nullptr);
  // Runs on well past the change, so that a second load would show up in the scene trace.
  RunTo(3.0);
  EXPECT_EQ(TraceArgs("scene"), (std::vector<std::string>{"Game", "Select"}));
}

// With no characters there are no character tweens, so the sounds and the exit must not depend on
// one of them finishing.
TEST_F(ClearCanvasControllerTest, AnEmptyCaptionStillPlaysTheSoundsAndLeaves) {
  RegisterSelect();
  Open("");
  RunTo(1.45);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"appearClear", "twinkle"}));
  EXPECT_EQ(Scene(), "Select");
}

// A caption long enough to be still flashing at 1.4 s: its tweens die with the screen instead of
// writing into the destroyed text.
TEST_F(ClearCanvasControllerTest, ALongCaptionStillAnimatingWhenTheScreenChangesIsLeftBehind) {
  RegisterSelect();
  // With 15 characters the last has index 14: it starts at 14 * 0.04 = 0.56 s and would end at
  // 1.56 s, after the screen is gone.
  Open("STAGE CLEARED!!");
  RunTo(1.45);
  ASSERT_EQ(Scene(), "Select");
  EXPECT_EQ(Engine::TweenRunner::Current().ActiveCount(), 0u);
}

}  // namespace
