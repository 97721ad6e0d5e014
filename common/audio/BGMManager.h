#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/audio/ClipData.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace Common::Audio {

/// One background-music track at a time on the sound source of its own object, with volume
/// fades. A running fade is always completed (its target volume set at once) before a new fade,
/// a Play or a RandomPlay replaces it. Reached through AudioManager.
class BGMManager : public Engine::Component {
 public:
  /// The music source volume every fade-in reaches: music alone at about -23 LUFS, under the
  /// effects.
  static constexpr float DEFAULT_VOLUME = 0.43f;
  /// The source volume a Play starts from, before its fade-in.
  static constexpr float START_VOLUME = 1.0f / 30.0f;

  BGMManager() { SetWantsUpdate(false); }

  /// The named tracks, addressed by Play (scene data; must include "title").
  void SetClips(std::vector<ClipData> namedClips) { clips = std::move(namedClips); }
  /// The pool of stage music for RandomPlay (scene data; at least one clip).
  void SetRandomClips(std::vector<const Engine::SoundClip*> pool) { randomClips = std::move(pool); }

  /// Starts the track named `clipName` (the empty name: the current track again, from its
  /// beginning) at START_VOLUME and fades it in over `fadeInDuration` seconds. The name of the
  /// track already current goes on playing, paused or stopped, and is faded back in when a
  /// FadeOut was the last fade.
  void Play(const std::string& clipName, float fadeInDuration);
  void Stop();
  void Pause();
  void UnPause();
  /// Sets the source pitch at once.
  void ChangePitch(float pitch);
  /// Tweens the source pitch to `endValue` over `duration` seconds (at once for 0).
  void FadePitch(float endValue, float duration);
  /// The first entry of `clipList` named `name`, or null.
  static const ClipData* GetClipByName(const std::vector<ClipData>& clipList,
                                       const std::string& name);
  bool IsPlaying() const;
  /// Starts a random track of the pool, never the one RandomPlay started last when the pool has
  /// two or more, from silence up to DEFAULT_VOLUME over `duration` seconds.
  void RandomPlay(float duration);
  void FadeOut(float duration);
  void FadeIn(float duration);

  const std::string& CurrentClipName() const { return currentClipName; }
  /// The music source; null before the component is created.
  Engine::SoundSource* Source() const { return audioSource; }

 protected:
  void OnCreated() override;

 private:
  void CompleteFade();
  void StartFade(float target, float duration);

  Engine::SoundSource* audioSource = nullptr;
  std::vector<ClipData> clips;
  std::vector<const Engine::SoundClip*> randomClips;
  std::string currentClipName;
  std::int32_t preRandomClipIdx = -1;
  Engine::TweenHandle volumeFade;
  // The last fade went to silence.
  bool fadedOut = false;
};

}  // namespace Common::Audio
