// The settings window by keyboard and gamepad on the real game screen: Escape opens it, a framed
// focus walks skin, volume, the unfolded slider, stages and close, presses what it frames the way
// a tap does, steps the slider with left and right, and Escape, Backspace or East shut it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/MenuFocus.h"
#include "common/save/SaveManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/player/skin/SkinData.h"
#include "game/player/skin/SkinManager.h"
#include "screens/settings/AudioSettings.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Common::Save::SaveManager;
using Engine::GamepadButton;
using Engine::Key;
using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;

// Each test starts with the window already open over a running stage and its focus on the first
// button. The helpers read the focus, the skin and the volume from the live scene, so the tests
// see what the player would see.
class SettingsFocusTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    UseStage(SmallStage());
    StartGame();
    HitKey(Key::Escape);
    // If the window didn't open, this ends the setup and the test's body is skipped, which avoids
    // a row of misleading failures.
    ASSERT_EQ(GameStateHandler::Current(), GameState::Settings);
    // The sounds of starting and opening are dropped here, so later checks hear just what the test
    // itself sets off.
    TakeSounds(true);
  }
  static Engine::SceneObject& Window() {
    return *Engine::World::Current().FindObject("SettingsCanvas")->FindChild("SettingsWindow");
  }
  /// The name of what the window's focus frames, or "-".
  static std::string Framed() {
    // The focus is looked up under this window by name, since other windows may hold a focus of
    // their own. A dash, which is no entry's name, stands for no focus.
    const auto* framed =
        Window().FindChild("SettingsFocus")->GetComponent<Common::MenuFocus>()->Focused();
    return framed ? framed->Name() : "-";
  }
  // Reads the skin in use and not the picture in the window. There must be a current skin, as the
  // pointer is followed unchecked.
  static std::string Skin() {
    return Game::Player::Skin::SkinManager::CurrentSkinData().Value()->Name;
  }
  static Settings::AudioSettings& Volume() {
    return *Engine::FindComponent<Settings::AudioSettings>();
  }
};

TEST_F(SettingsFocusTest, TheFocusWalksTheWindowSkippingTheFoldedSlider) {
  EXPECT_EQ(Framed(), "SkinButton");
  // The last name stands twice because one more Down at the end must stay there and not go round
  // to the top. The list for the way up ends in the same manner.
  const char* down[] = {"VolumeButton",   "MusicSlider",  "EffectsSlider",
                        "LanguageButton", "MotionButton", "KeysButton",
                        "SelectButton",   "CloseButton",  "CloseButton"};
  for (const char* expected : down) {
    HitKey(Key::Down);
    EXPECT_EQ(Framed(), expected);
  }
  const char* up[] = {"SelectButton",   "KeysButton",    "MotionButton",
                      "LanguageButton", "EffectsSlider", "MusicSlider",
                      "VolumeButton",   "SkinButton",    "SkinButton"};
  for (const char* expected : up) {
    // The way back uses the d-pad, so one walk covers both devices on the same focus.
    HitPad(GamepadButton::DPadUp);
    EXPECT_EQ(Framed(), expected);
  }
  EXPECT_EQ(GameStateHandler::Current(), GameState::Settings) << "moving presses nothing";
  EXPECT_TRUE(TakeSounds(true).empty());
}

TEST_F(SettingsFocusTest, EnterOnTheSkinButtonChangesTheSkinWithItsOneSound) {
  EXPECT_EQ(Skin(), "Blob");
  HitKey(Key::Enter);
  EXPECT_EQ(Skin(), "Cat");
  HitPad(GamepadButton::South);
  EXPECT_EQ(Skin(), "Robot");
  // Two presses give two press sounds and no release sound. A focus that played a sound of its own
  // on top of the button's would show up here as an extra entry.
  EXPECT_EQ(TakeSounds(true), (std::vector<std::string>{"buttonDown", "buttonDown"}));
}

TEST_F(SettingsFocusTest, TheUnfoldedSliderStepsTheVolumeWithItsSoundsAndKeepsItInRange) {
  // Down reaches the volume button and Space presses it, which unfolds the slider. The half second
  // lets the unfolding finish before the focus moves on to it.
  HitKey(Key::Down);
  HitKey(Key::Space);
  Run(0.5f);
  ASSERT_TRUE(Volume().IsShowSlider());
  HitKey(Key::Down);
  EXPECT_EQ(Framed(), "Slider");
  TakeSounds(true);

  HitKey(Key::Right);
  // A press moves the volume by a tenth, as the step from 0 to 0.1 further down shows. Sums of
  // tenths aren't exact in floating point, hence the small tolerance.
  EXPECT_NEAR(Engine::AudioListener::MasterVolume(), 0.5f, 1e-5f);
  // The fallback of -1 lies outside the volume's range, so a value that was never stored can't
  // pass.
  EXPECT_NEAR(SaveManager::I()->Get(SaveManager::SaveKeyFloat::VOLUME, -1.0f), 0.5f, 1e-5f);
  EXPECT_EQ(TakeSounds(true), std::vector<std::string>{"buttonUp"}) << "the slider's release sound";
  // Five steps lead from 0.5 to 0 and the other three push against the end. The step up that
  // follows must give 0.1 at once, which shows that the extra presses weren't stored up below
  // zero.
  for (int i = 0; i < 8; ++i) HitKey(Key::A);
  EXPECT_FLOAT_EQ(Engine::AudioListener::MasterVolume(), 0.0f);
  HitPad(GamepadButton::DPadRight);
  EXPECT_NEAR(Engine::AudioListener::MasterVolume(), 0.1f, 1e-5f);
  EXPECT_EQ(Framed(), "Slider") << "left and right belong to the slider";

  // Under it, the music and the effects: their own volumes, the master's untouched.
  HitKey(Key::Down);
  EXPECT_EQ(Framed(), "MusicSlider");
  HitKey(Key::Left);
  HitKey(Key::Left);
  // Two steps down from full volume. The master still stands at 0.1 and is checked again below, so
  // a slider wired to the wrong volume would be caught.
  EXPECT_NEAR(SaveManager::I()->Get(SaveManager::SaveKeyFloat::MUSIC_VOLUME), 0.8f, 1e-5f);
  HitKey(Key::Down);
  EXPECT_EQ(Framed(), "EffectsSlider");
  HitKey(Key::Left);
  EXPECT_NEAR(SaveManager::I()->Get(SaveManager::SaveKeyFloat::EFFECTS_VOLUME), 0.9f, 1e-5f);
  EXPECT_NEAR(Engine::AudioListener::MasterVolume(), 0.1f, 1e-5f);
  HitKey(Key::Down);
  EXPECT_EQ(Framed(), "LanguageButton");
  // These two go from the language button back over the effects to the music; the next one reaches
  // the slider.
  HitKey(Key::Up);
  HitKey(Key::Up);

  // Folding the slider away under the focus gives it back to the volume button.
  HitKey(Key::Up);
  ASSERT_EQ(Framed(), "Slider");
  // Called directly, because walking to the volume button would take the focus off the slider, and
  // the point is that the slider folds while it is framed.
  Volume().OnVolumeButton();
  Run(0.5f);
  EXPECT_EQ(Framed(), "VolumeButton");
}

TEST_F(SettingsFocusTest, EnterOnStagesLeavesForStageSelect) {
  // A scene with a single object is enough, as the test looks at nothing but the name of the
  // active scene. It has to be registered before the press that loads it.
  Runtime().Scenes().RegisterScene("Select",
                                   [](Engine::World& world) { world.CreateObject("SelectRoot"); });
  const auto selectIsOn = [this] { return Runtime().Scenes().ActiveSceneName() == "Select"; };
  for (int i = 0; i < 7; ++i) HitKey(Key::Down);
  ASSERT_EQ(Framed(), "SelectButton");
  HitKey(Key::Enter);
  EXPECT_TRUE(RunUntil(selectIsOn, 1.0f));
}

TEST_F(SettingsFocusTest, GLeavesAStageForStageSelect) {
  Runtime().Scenes().RegisterScene("Select",
                                   [](Engine::World& world) { world.CreateObject("SelectRoot"); });
  // The setup left the window open, so it is shut first. Play resumes a moment after the window is
  // hidden, and the 0.2 seconds cover that wait; G is then pressed during play.
  HitKey(Key::Escape);
  Run(0.2f);
  ASSERT_EQ(GameStateHandler::Current(), GameState::Play);
  HitKey(Key::G);
  EXPECT_TRUE(RunUntil([this] { return Runtime().Scenes().ActiveSceneName() == "Select"; }, 1.0f));
}

// One of key and pad is set and the other holds its "none" value. The last number is how many
// steps down the focus takes before the closing press.
struct CloseCase {
  Key key;
  GamepadButton pad;
  int downs;
};

class SettingsCloseTest : public SettingsFocusTest,
                          public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SettingsCloseTest, TheWindowShutsAndPlayResumes) {
  for (int i = 0; i < GetParam().downs; ++i) HitKey(Key::Down);
  if (GetParam().key != Key::Unknown) HitKey(GetParam().key);
  if (GetParam().pad != GamepadButton::Count) HitPad(GetParam().pad);
  // The window has to be gone right after the press, while the game state is checked only after a
  // short run, because play resumes with a delay.
  EXPECT_FALSE(Window().ActiveInHierarchy());
  Run(0.2f);
  EXPECT_EQ(GameStateHandler::Current(), GameState::Play);

  // It opens again on its first button.
  HitPad(GamepadButton::Start);
  ASSERT_TRUE(Window().ActiveInHierarchy());
  // The cases that moved the focus down before closing show that its old place isn't kept from one
  // opening to the next.
  EXPECT_EQ(Framed(), "SkinButton");
}

// Backspace is tried one step below the first button, so closing is seen to work away from the
// focus's starting place.
INSTANTIATE_TEST_SUITE_P(CloseKeys, SettingsCloseTest,
                         ::testing::Values(CloseCase{Key::Escape, GamepadButton::Count, 0},
                                           CloseCase{Key::Backspace, GamepadButton::Count, 1},
                                           CloseCase{Key::Unknown, GamepadButton::East, 0},
                                           CloseCase{Key::Enter, GamepadButton::Count, 8}));

}  // namespace
}  // namespace StackstepTests
