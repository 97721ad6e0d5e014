/*
 * Keeps the slider, the listener's master volume, the saved volume and the loudspeaker picture in
 * step, and animates the panel. A slider change runs through OnValueChanged, which applies and
 * saves the value and picks the picture; letting go adds a sound and a colour flash. Folding and
 * unfolding share one sequence, and the flash has its own, so neither cuts the other short.
 */
#include "screens/settings/AudioSettings.h"

#include <algorithm>
#include <cmath>

#include "common/audio/AudioManager.h"
#include "common/save/SaveManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"

namespace Settings {

namespace {

using Common::Save::SaveManager;

constexpr float RELEASE_SE_VOLUME = 0.5f;

constexpr float FLASH_IN = 0.04f;
constexpr float FLASH_HOLD = 0.1f;
constexpr float FLASH_OUT = 0.6f;

constexpr float LABEL_FADE = 0.1f;
constexpr float UNFOLD = 0.16f;
constexpr float FOLD = 0.1f;
constexpr float PARTS_FADE = 0.1f;
constexpr float PAUSE = 0.04f;

}  // namespace

// Rounding up keeps level 0 for silence alone: 0.01 gives ceil(0.03) = 1, 0.5 gives ceil(1.5) = 2
// and 1 gives 3.
int AudioSettings::VolumeLevel(float value) {
  return static_cast<int>(std::ceil(value * 3.0f));
}

void AudioSettings::OnStarted() {
  // The saved volume goes to the listener first, and the slider then takes its position from the
  // listener, so both begin at the same value.
  Engine::AudioListener::SetMasterVolume(
      SaveManager::I()->Get(SaveManager::SaveKeyFloat::VOLUME, DEFAULT_VOLUME));
  volumeSlider->SetValue(Engine::AudioListener::MasterVolume());
  volumeSlider->OnValueChanged()
      .Subscribe([this](float value) { OnValueChanged(value); })
      .AddTo(Object());
  // Read before any flash can run, because each flash ends by fading back to this colour.
  volumeIconDefaultColor = volumeIcon->GetColor();
  volumeSlider->OnPointerUpStream()
      .Subscribe([this](Engine::Unit) { OnSliderUp(); })
      .AddTo(Object());
  HideSlider(true);
}

void AudioSettings::OnValueChanged(float value) {
  Engine::AudioListener::SetMasterVolume(value);
  SaveManager::I()->SetAndFlushSoon(SaveManager::SaveKeyFloat::VOLUME, value);
  // The slider keeps its range at 0..1; the clamp only keeps a mistuned range from reading past
  // the pictures.
  const int level = std::clamp(VolumeLevel(value), 0, static_cast<int>(volumeSprites.size()) - 1);
  volumeIcon->SetSprite(volumeSprites[static_cast<std::size_t>(level)]);
}

void AudioSettings::OnSliderUp() {
  Common::Audio::AudioManager::I()->SEPlay("buttonUp", RELEASE_SE_VOLUME);
  // Finishes a flash still running, so that two sequences never pull the icon's colour at once.
  colorIconSequence.Complete();
  colorIconSequence = Engine::Sequence::Create();
  colorIconSequence.Append(Engine::Tweens::ColorTo(*volumeIcon, volumeIconStrongColor, FLASH_IN))
      .AppendInterval(FLASH_HOLD)
      .Append(Engine::Tweens::ColorTo(*volumeIcon, volumeIconDefaultColor, FLASH_OUT))
      .BindTo(Object());
}

void AudioSettings::StepVolume(int direction) {
  // Steps the slider rather than the listener, so the slider stays the source of the volume:
  // direction -1 asks for a step of -0.1.
  volumeSlider->StepBy(static_cast<float>(direction) * VOLUME_STEP);
}

void AudioSettings::OnVolumeButton() {
  const bool wasShown = isShowSlider;
  // Flips as the animation begins, not when it ends, so a press halfway through already asks for
  // the opposite.
  isShowSlider = !isShowSlider;
  if (wasShown) {
    HideSlider(false);
  } else {
    ShowSlider();
  }
}

void AudioSettings::ShowSlider() {
  // A fold still running jumps to its end first; otherwise both sequences would drive the same
  // fades and scale.
  showSliderSequence.Complete();
  Engine::RectTransform& back = *sliderBack->Rect();
  showSliderSequence = Engine::Sequence::Create();
  showSliderSequence.Append(Engine::Tweens::Fade(*labelText, 0.0f, LABEL_FADE))
      .Append(Engine::Tweens::RectScaleX(back, 1.0f, UNFOLD))
      .Join(Engine::Tweens::Fade(*sliderBack, 1.0f, UNFOLD))
      .AppendInterval(PAUSE)
      .Append(Engine::Tweens::Fade(*fill, 1.0f, PARTS_FADE))
      .Join(Engine::Tweens::Fade(*handle, 1.0f, PARTS_FADE))
      .Join(Engine::Tweens::Fade(*minText, 1.0f, PARTS_FADE))
      .Join(Engine::Tweens::Fade(*maxText, 1.0f, PARTS_FADE))
      .BindTo(Object());
}

// The reverse of ShowSlider: the parts fade before the back folds, and the label returns last,
// once its place is free.
void AudioSettings::HideSlider(bool isInit) {
  showSliderSequence.Complete();
  Engine::RectTransform& back = *sliderBack->Rect();
  showSliderSequence = Engine::Sequence::Create();
  showSliderSequence.Append(Engine::Tweens::Fade(*fill, 0.0f, PARTS_FADE))
      .Join(Engine::Tweens::Fade(*handle, 0.0f, PARTS_FADE))
      .Join(Engine::Tweens::Fade(*minText, 0.0f, PARTS_FADE))
      .Join(Engine::Tweens::Fade(*maxText, 0.0f, PARTS_FADE))
      .AppendInterval(PAUSE)
      .Append(Engine::Tweens::RectScaleX(back, 0.0f, FOLD))
      .Join(Engine::Tweens::Fade(*sliderBack, 0.0f, FOLD))
      .Append(Engine::Tweens::Fade(*labelText, 1.0f, LABEL_FADE))
      .BindTo(Object());
  // At the start the panel goes straight to its folded state, with no animation seen.
  if (isInit) showSliderSequence.Complete();
}

}  // namespace Settings
