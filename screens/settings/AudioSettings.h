#pragma once
#include <vector>

#include "common/audio/MasterVolume.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace Engine {
struct Sprite;
class UiImage;
class UiSlider;
class UiText;
}  // namespace Engine

namespace Settings {

/// A volume panel: a loudspeaker icon showing the volume level and a slider that unfolds from it.
/// The slider sets the listener's master volume and the saved "VOLUME"; a panel that starts sets
/// the master volume to the saved one (the title's quieter share ends there).
class AudioSettings : public Engine::Component {
 public:
  AudioSettings() { SetWantsUpdate(false); }

  /// The master volume of a first run, with nothing saved.
  static constexpr float DEFAULT_VOLUME = Common::Audio::MasterVolume::DEFAULT_VOLUME;

  // Scene data (never reassigned). The slider's range is 0 to 1.
  Engine::Ref<Engine::UiSlider> volumeSlider;
  Engine::Ref<Engine::UiImage> sliderBack;
  Engine::Ref<Engine::UiImage> fill;
  Engine::Ref<Engine::UiImage> handle;
  Engine::Ref<Engine::UiImage> volumeIcon;
  /// The icon's pictures by level 0 (silent) to 3 (loud). Not owned (sprite library).
  std::vector<const Engine::Sprite*> volumeSprites;
  /// The icon's colour while it flashes after a change.
  Engine::Color volumeIconStrongColor = Engine::Color::White();
  Engine::Ref<Engine::UiText> minText;
  Engine::Ref<Engine::UiText> maxText;
  /// Shown in the slider's place while it is folded.
  Engine::Ref<Engine::UiText> labelText;

  /// The loudspeaker's button: unfolds the slider, or folds it when it is out.
  void OnVolumeButton();

  bool IsShowSlider() const { return isShowSlider; }
  /// One key or gamepad step of the slider: the volume changes by VOLUME_STEP towards
  /// `direction` (-1 or +1), with the release sound and flash of a touch.
  void StepVolume(int direction);
  static constexpr float VOLUME_STEP = 0.1f;
  /// The icon level of a slider value: 0 for silence, then thirds of the range, rounded up.
  static int VolumeLevel(float value);

 protected:
  void OnStarted() override;

 private:
  void OnValueChanged(float value);
  void OnSliderUp();
  void ShowSlider();
  void HideSlider(bool isInit);

  Engine::Color volumeIconDefaultColor = Engine::Color::White();
  bool isShowSlider = false;
  Engine::Sequence showSliderSequence;
  Engine::Sequence colorIconSequence;
};

}  // namespace Settings
