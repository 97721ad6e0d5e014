/*
 * Links one slider to one audio channel: it starts at the channel's volume, and later slider
 * changes are written back to it.
 */
#include "screens/settings/ChannelSlider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiSlider.h"

namespace Settings {

using Common::Audio::AudioManager;

void ChannelSlider::OnStarted() {
  if (AudioManager* audio = AudioManager::I()) slider->SetValue(audio->ChannelVolume(channel));
  slider->OnValueChanged()
      .Subscribe([this](float value) {
        AudioManager* audio = AudioManager::I();
        // A value the channel already has is not set again.
        if (audio && value != audio->ChannelVolume(channel))
          audio->SetChannelVolume(channel, value);
      })
      .AddTo(Object());
}

void ChannelSlider::Step(int direction) {
  slider->StepBy(static_cast<float>(direction) * STEP);
}

}  // namespace Settings
