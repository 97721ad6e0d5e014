// The title screen as the game builds it: the logo's fade-in and the buttons that follow it, the
// credits window, the title's share of the saved volume and the title music, and play leading to
// stage select.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiImage.h"
#include "screens/title/TitleUIController.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

using Title::UI::TitleUIController;

class TitleSceneTest : public MenuSceneFixture {
 protected:
  void SetUp() override {
    UseCatalogue(3);
    Open("Title");
  }
  static TitleUIController& Title() { return *Engine::FindComponent<TitleUIController>(); }
  static float LogoAlpha() { return Title().logoImage->GetAlpha(); }
  static bool CreditsOpen() { return Title().creditWindow->ActiveInHierarchy(); }
};

TEST_F(TitleSceneTest, TheLogoFadesInAndTheButtonsFollowAfterOnePointTwoSeconds) {
  EXPECT_LT(LogoAlpha(), 0.1f);
  EXPECT_FALSE(OnScreen("play"));
  EXPECT_FALSE(OnScreen("credits"));
  EXPECT_FALSE(CreditsOpen());

  // The clock adds up over the steps: 0.3 s is mid-fade, 0.65 s is past the 0.6 s fade, 1.1 s is
  // still before the buttons and 1.25 s just after them.
  Run(0.3f);
  EXPECT_GT(LogoAlpha(), 0.2f);
  EXPECT_LT(LogoAlpha(), 1.0f);
  Run(0.35f);
  EXPECT_FLOAT_EQ(LogoAlpha(), 1.0f);

  // Fully shown, the logo waits another 0.6 s before the buttons come.
  Run(0.45f);
  EXPECT_FALSE(OnScreen("play")) << "no button is usable during the first 1.2 s";
  EXPECT_FALSE(OnScreen("credits"));
  Run(0.15f);
  EXPECT_TRUE(OnScreen("play"));
  EXPECT_TRUE(OnScreen("credits"));
  EXPECT_FALSE(OnScreen("close"));
}

TEST_F(TitleSceneTest, TheTitleStartsTheTitleMusic) {
  EXPECT_EQ(TraceArgs("bgm"), std::vector<std::string>{"title"});
}

// The title keeps its quieter mix as a share of the saved volume: 0.16 at the default 0.4.
class TitleVolumeTest : public MenuSceneFixture,
                        public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(TitleVolumeTest, TheTitlePlaysAtItsShareOfTheSavedVolume) {
  // A negative `saved` means that no preference is written, so the default of 0.4 applies. The
  // title plays at 0.4 of the volume: a saved 0.9 is heard as 0.9 * 0.4 = 0.36, and the unset case
  // gives the same 0.16 as a saved 0.4.
  const auto [saved, heard] = GetParam();
  UseCatalogue(1);
  // Written before Open(), because the title works out its volume from the saved one as it starts.
  if (saved >= 0.0f) Engine::PreferenceStore::I().SetFloat("VOLUME", saved);
  Open("Title");
  EXPECT_FLOAT_EQ(Engine::AudioListener::MasterVolume(), heard);
}

INSTANTIATE_TEST_SUITE_P(SavedVolumes, TitleVolumeTest,
                         ::testing::Values(std::pair{-1.0f, 0.16f}, std::pair{0.4f, 0.16f},
                                           std::pair{0.9f, 0.36f}, std::pair{0.0f, 0.0f},
                                           std::pair{1.0f, 0.4f}));

TEST_F(TitleSceneTest, PlayHidesTheButtonsFadesTheLogoAndOpensStageSelect) {
  Run(1.3f);
  TakeSounds();
  Press("play", 2);
  EXPECT_FALSE(OnScreen("play")) << "a second press is impossible";
  EXPECT_FALSE(OnScreen("credits"));
  EXPECT_EQ(TakeSounds(true), std::vector<std::string>{"buttonUp"});
  EXPECT_LT(LogoAlpha(), 1.0f);

  // The logo's 0.6 s fade-out holds the switch back.
  Run(0.45f);
  EXPECT_EQ(ActiveScene(), "Title");
  EXPECT_GT(LogoAlpha(), 0.0f);
  ASSERT_TRUE(RunUntilScene("Select", 0.5f));
  EXPECT_EQ(TraceArgs("scene"), (std::vector<std::string>{"Title", "Select"}));
  // The trace covers the whole run, so a single entry means that stage select did not start the
  // music again.
  EXPECT_EQ(TraceArgs("bgm"), std::vector<std::string>{"title"}) << "the music goes on";
}

TEST_F(TitleSceneTest, TheCreditsWindowOpensAndShutsAsOftenAsAsked) {
  Run(1.3f);
  // The second round shows that closing the window leaves nothing behind that would keep it from
  // opening again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Press("credits");
    EXPECT_TRUE(CreditsOpen());
    EXPECT_TRUE(OnScreen("close"));
    Press("close");
    EXPECT_FALSE(CreditsOpen());
    EXPECT_FALSE(OnScreen("close"));
    EXPECT_TRUE(OnScreen("credits"));
  }
  EXPECT_TRUE(OnScreen("play"));
}

TEST_F(TitleSceneTest, ACreditsWindowOpenWhenPlayIsPressedStaysUntilTheScreenChanges) {
  Run(1.3f);
  Press("credits");
  Press("play", 2);
  EXPECT_TRUE(CreditsOpen());
  ASSERT_TRUE(RunUntilScene("Select", 1.0f));
  // Gives the scene change two frames to finish before checking that the old title's controller is
  // gone.
  Runtime().RunFrames(2);
  EXPECT_EQ(Engine::FindComponent<TitleUIController>(), nullptr);
}

TEST_F(TitleSceneTest, BackOnTheTitleFromStageSelectKeepsTheMusicRunning) {
  Run(1.3f);
  Press("play", 2);
  ASSERT_TRUE(RunUntilScene("Select", 1.0f));
  Runtime().RunFrames(2);
  Press("back", 2);
  ASSERT_TRUE(RunUntilScene("Title", 1.0f));
  // The title is built anew on the way back, so its buttons need their 1.2 s again before "play"
  // can be on screen.
  Run(1.3f);
  EXPECT_EQ(TraceArgs("bgm"), std::vector<std::string>{"title"});
  EXPECT_TRUE(OnScreen("play")) << "the title starts over";
}

}  // namespace
}  // namespace StackstepTests
