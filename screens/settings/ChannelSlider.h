#pragma once
#include "common/audio/AudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class UiSlider;
}

namespace Settings {

/// One channel's row of the settings window (music or effects, under the master volume): a
/// slider from silent to full that sets and keeps the channel's volume.
class ChannelSlider : public Engine::Component {
 public:
  ChannelSlider() { SetWantsUpdate(false); }

  /// One key or gamepad step of the slider.
  static constexpr float STEP = 0.1f;

  // Scene data (never reassigned). The slider's range is 0 to 1.
  Engine::Ref<Engine::UiSlider> slider;
  Common::Audio::AudioManager::Channel channel = Common::Audio::AudioManager::Channel::Music;

  /// A key or gamepad step towards `direction` (-1 or +1).
  void Step(int direction);

 protected:
  void OnStarted() override;
};

}  // namespace Settings
