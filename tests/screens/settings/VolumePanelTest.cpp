// The volume panel of the settings window: the saved volume applied when the panel starts, the
// slider setting the listener and the saved "VOLUME", the loudspeaker's level and flash, and the
// slider folding and unfolding from the icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/audio/AudioManager.h"
#include "common/audio/SEManager.h"
#include "common/save/SaveManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Objects.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "screens/settings/AudioSettings.h"
#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {
namespace {

using Common::Save::SaveManager;
using Settings::AudioSettings;

const std::string SMALL_STAGE = InlineStage::WithClones(0, R"(
S..G
####
)");

// Touches travel through a queue: a test adds pointer events to `pointers`, the hook set up in the
// constructor feeds them to the input of the next frame, and the panel then reacts as it would to
// a real finger. Tests call Start() first, then Open(), and only then use Panel() and the helpers
// built on it.
class VolumePanelTest : public GameSceneFixture {
 protected:
  VolumePanelTest() {
    // Clearing the queue after the loop delivers each event once. Without it the Down of a touch
    // would be pushed again in the frame meant for its Up.
    Runtime().AddInputHook([this](Engine::InputState& input, float) {
      for (const Engine::PointerEvent& event : pointers) input.PushPointer(event);
      pointers.clear();
    });
  }

  // The preference has to be written before StartGame(), because start-up already applies the
  // saved volume to the listener. With nullopt the key is left alone, so the default volume is
  // what gets tested.
  void Start(std::optional<float> storedVolume = std::nullopt) {
    if (storedVolume) Engine::PreferenceStore::I().SetFloat("VOLUME", *storedVolume);
    UseStage(ParseStage(SMALL_STAGE));
    StartGame();
  }
  void Open() {
    Press("settings");
    // Drops the sounds of opening the window, so that a later TakeSounds() in the test holds only
    // what the test itself caused.
    TakeSounds(true);
  }

  // Looks the panel up afresh on every call and checks none of the steps for null, so the settings
  // window must exist by then; a renamed object in the path ends in a crash, not in a failed
  // expectation.
  static AudioSettings& Panel() {
    return *Engine::World::Current()
                .FindObject("SettingsCanvas")
                ->FindChild("SettingsWindow/Panel/View/Content/VolumePanel")
                ->GetComponent<AudioSettings>();
  }
  static std::string IconName() {
    // The shown sprite is matched by pointer against the library's four volume icons, so the check
    // depends on the library handing out the same sprite for the same name. The fallback text
    // keeps a failed comparison readable.
    const Engine::Sprite* shown = Panel().volumeIcon->GetSprite();
    for (const char* name : {"icon_volume_0_light", "icon_volume_1_light", "icon_volume_2_light",
                             "icon_volume_3_light"})
      if (Engine::SpriteLibrary::Find(name) == shown) return name;
    return "(another sprite)";
  }
  // Asks the save manager, not the preference store, which lags behind until Save() runs. The -1
  // lies outside the slider's values from 0 to 1, so "nothing saved" can't be mistaken for a saved
  // volume of 0.
  static float SavedVolume() {
    return SaveManager::I()->Get(SaveManager::SaveKeyFloat::VOLUME, -1.0f);
  }

  /// A touch on the slider at `t` of its width (0 left end, 1 right end), lifted a frame later.
  void TouchSlider(float t) {
    // The slider's rectangle is in layout units while pointer events carry window pixels, hence
    // the conversion below. For a slider at x 100 with width 200, t = 0.75 gives layout x 100 +
    // 200 * 0.75 = 250, at half the height.
    const Engine::UiRect rect =
        Panel().volumeSlider->Object().GetComponent<Engine::RectTransform>()->LayoutRect();
    const Engine::Vector2 at{rect.x + rect.width * t, rect.y + rect.height * 0.5f};
    const Engine::Vector2 pixel = Engine::Screen::LayoutToWindow(at);
    // Down and Up go into separate frames, so the slider sees a held touch before the release. A
    // call therefore moves the game on by two frames, which counts towards any animation being
    // timed.
    pointers.push_back({Engine::PointerEvent::Kind::Down, 0, pixel});
    Runtime().RunFrames(1);
    pointers.push_back({Engine::PointerEvent::Kind::Up, 0, pixel});
    Runtime().RunFrames(1);
  }

  /// The bar, the fill, the handle and the two end labels: what folds away with the slider.
  static std::vector<const Engine::UiGraphic*> Parts(const AudioSettings& panel) {
    return {panel.sliderBack.Get(), panel.fill.Get(), panel.handle.Get(), panel.minText.Get(),
            panel.maxText.Get()};
  }

  /// The volume the pool source that last started `name` plays at.
  static float EffectVolume(const std::string& name) {
    const auto* effects = Engine::World::Current()
                              .FindObject("AudioManager")
                              ->GetComponentInChildren<Common::Audio::SEManager>();
    // Clip names and audio sources are matched by index. A source that has finished still keeps
    // its last name, so IsPlaying() is needed to skip it; of several still playing the same clip,
    // the lowest index wins, and -1 means none is.
    const auto& names = effects->PlayedClipNames();
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name && effects->AudioSources()[i].audioSource->IsPlaying())
        return effects->AudioSources()[i].audioSource->Volume();
    return -1.0f;
  }

 private:
  std::vector<Engine::PointerEvent> pointers;
};

TEST_F(VolumePanelTest, WithNothingSavedThePanelStartsAtPointFourAndStoresIt) {
  // A value other than the default is put in first, so that reading 0.4 afterwards proves that
  // start-up set the listener.
  Engine::AudioListener::SetMasterVolume(0.16f);
  Start();
  EXPECT_FLOAT_EQ(Engine::AudioListener::MasterVolume(), 0.4f)
      << "the default volume holds from start-up, before any panel starts";
  // Applying the default at start-up doesn't save it; the value is stored only once the panel
  // starts, as the checks after Open() show.
  EXPECT_FLOAT_EQ(SavedVolume(), -1.0f);

  Open();
  EXPECT_FLOAT_EQ(Engine::AudioListener::MasterVolume(), 0.4f);
  EXPECT_FLOAT_EQ(Panel().volumeSlider->Value(), 0.4f);
  EXPECT_FLOAT_EQ(SavedVolume(), 0.4f);
  EXPECT_EQ(IconName(), "icon_volume_2_light");
  EXPECT_FALSE(Panel().IsShowSlider()) << "the panel starts folded";
  EXPECT_FLOAT_EQ(Panel().sliderBack->Rect()->Scale().x, 0.0f);
  EXPECT_FLOAT_EQ(Panel().labelText->GetAlpha(), 1.0f);
}

TEST_F(VolumePanelTest, TheSavedVolumeIsAppliedFromStartUpAndWhenThePanelStarts) {
  Engine::AudioListener::SetMasterVolume(0.16f);
  Start(0.9f);
  EXPECT_FLOAT_EQ(Engine::AudioListener::MasterVolume(), 0.9f) << "before the panel ever opens";
  Open();
  EXPECT_FLOAT_EQ(Engine::AudioListener::MasterVolume(), 0.9f);
  EXPECT_FLOAT_EQ(Panel().volumeSlider->Value(), 0.9f);
  EXPECT_EQ(IconName(), "icon_volume_3_light");
}

TEST_F(VolumePanelTest, TheSliderSetsTheListenerTheSavedVolumeAndTheIconLevel) {
  Start();
  Open();
  struct Case {
    float value;
    const char* icon;
  };
  // The cases sit on the edges of the icon levels: 0 has an icon of its own, exactly 1/3 still
  // belongs to level 1, and 0.34 is already level 2. Setting the value directly works although the
  // panel is still folded, which a touch could not do.
  for (const Case& c : {Case{0.0f, "icon_volume_0_light"}, Case{0.3f, "icon_volume_1_light"},
                        Case{1.0f / 3.0f, "icon_volume_1_light"},
                        Case{0.34f, "icon_volume_2_light"}, Case{1.0f, "icon_volume_3_light"}}) {
    Panel().volumeSlider->SetValue(c.value);
    EXPECT_FLOAT_EQ(Engine::AudioListener::MasterVolume(), c.value);
    EXPECT_FLOAT_EQ(SavedVolume(), c.value);
    EXPECT_EQ(IconName(), c.icon) << c.value;
  }
  // The volume reaches the store with the next save of the save manager.
  EXPECT_FALSE(Engine::PreferenceStore::I().HasKey("VOLUME"));
  // The loop ended on 1.0, so that is the value the store must hold after the save.
  SaveManager::I()->Save();
  EXPECT_FLOAT_EQ(Engine::PreferenceStore::I().GetFloat("VOLUME"), 1.0f);
}

TEST_F(VolumePanelTest, ATouchOnTheUnfoldedSliderSetsTheVolumeAndItsReleaseSoundsAndFlashes) {
  Start();
  Open();
  Press("volume");
  Run(0.5f);
  TakeSounds(true);
  // The resting colour has to be read before the touch, since the release starts the flash that
  // changes it.
  const Engine::Color rest = Panel().volumeIcon->GetColor();

  TouchSlider(0.75f);
  EXPECT_NEAR(Engine::AudioListener::MasterVolume(), 0.75f, 0.01f);
  EXPECT_NEAR(SavedVolume(), 0.75f, 0.01f);
  EXPECT_EQ(TakeSounds(true), (std::vector<std::string>{"buttonUp"}));
  // This is the source's own volume, which stays apart from the listener's master volume of about
  // 0.75 just set.
  EXPECT_FLOAT_EQ(EffectVolume("buttonUp"), 0.5f);

  Run(0.1f);
  EXPECT_EQ(Panel().volumeIcon->GetColor(), Panel().volumeIconStrongColor);
  Run(0.7f);
  EXPECT_EQ(Panel().volumeIcon->GetColor(), rest);
}

TEST_F(VolumePanelTest, ASecondReleaseDuringAFlashEndsTheFirstAtTheRestingColourFirst) {
  Start();
  Open();
  Press("volume");
  Run(0.5f);
  const Engine::Color rest = Panel().volumeIcon->GetColor();
  TouchSlider(0.2f);
  Run(0.08f);  // in the hold between the two halves of the flash
  // Makes sure the first flash is still running at full strength; otherwise the second touch would
  // interrupt nothing and the test would prove nothing.
  ASSERT_EQ(Panel().volumeIcon->GetColor(), Panel().volumeIconStrongColor);
  TouchSlider(0.6f);
  // The second flash starts from the resting colour: its first step is on the way up from there.
  const Engine::Color now = Panel().volumeIcon->GetColor();
  EXPECT_NE(now, Panel().volumeIconStrongColor);
  Run(1.0f);
  // A second flash that took the strong colour for its resting colour would leave the icon stuck
  // there; ending at `rest` rules that out.
  EXPECT_EQ(Panel().volumeIcon->GetColor(), rest);
}

TEST_F(VolumePanelTest, TheIconUnfoldsAndFoldsTheSlider) {
  Start();
  Open();
  AudioSettings& panel = Panel();
  Press("volume", 2);
  EXPECT_TRUE(panel.IsShowSlider());
  Run(0.45f);
  EXPECT_FLOAT_EQ(panel.sliderBack->Rect()->Scale().x, 1.0f);
  for (const Engine::UiGraphic* part : Parts(panel)) EXPECT_FLOAT_EQ(part->GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(panel.labelText->GetAlpha(), 0.0f);

  Press("volume", 2);
  EXPECT_FALSE(panel.IsShowSlider());
  Run(0.4f);
  EXPECT_FLOAT_EQ(panel.sliderBack->Rect()->Scale().x, 0.0f);
  for (const Engine::UiGraphic* part : Parts(panel)) EXPECT_FLOAT_EQ(part->GetAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(panel.labelText->GetAlpha(), 1.0f);
}

TEST_F(VolumePanelTest, ASecondPressDuringTheUnfoldCompletesItBeforeFolding) {
  Start();
  Open();
  AudioSettings& panel = Panel();
  Press("volume", 2);
  Run(0.05f);
  // Confirms that the unfold is only partly done after 0.05 s, so the next press really lands in
  // the middle of it.
  ASSERT_LT(panel.sliderBack->Rect()->Scale().x, 1.0f);
  // The press reaches the panel in the frame after it is queued; the fold begins from the
  // completed unfold, so its first 0.1 s fade the parts from fully shown.
  ASSERT_TRUE(Engine::InputBindings::Press("volume"));
  Runtime().RunFrames(2);
  EXPECT_FALSE(panel.IsShowSlider());
  // The bar keeps its full width while the parts fade, and shrinks only later in the fold. A fold
  // begun from the half-open state would show a scale below 1 here.
  EXPECT_FLOAT_EQ(panel.sliderBack->Rect()->Scale().x, 1.0f);
  EXPECT_FLOAT_EQ(panel.labelText->GetAlpha(), 0.0f);
  EXPECT_GT(panel.fill->GetAlpha(), 0.5f);
  Run(0.4f);
  EXPECT_FLOAT_EQ(panel.sliderBack->Rect()->Scale().x, 0.0f);
  EXPECT_FLOAT_EQ(panel.labelText->GetAlpha(), 1.0f);
}

TEST_F(VolumePanelTest, TheTouchAreaOfTheFoldedSliderIsGone) {
  Start();
  Open();
  // The touch aims at 0.9, well away from the 0.4 the panel starts with, so a touch that got
  // through would show in the value, and its release would be heard as "buttonUp".
  const float before = Panel().volumeSlider->Value();
  TouchSlider(0.9f);
  EXPECT_FLOAT_EQ(Panel().volumeSlider->Value(), before);
  EXPECT_TRUE(TakeSounds(true).empty());
}

}  // namespace
}  // namespace StackstepTests
