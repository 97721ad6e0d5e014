#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/audio/ClipData.h"
#include "engine/audio/MixerGroup.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"

namespace Common::Audio {

/// Short sound effects on a fixed pool of AUDIO_SOURCE_NUM sources on its own object. A new
/// effect takes the first silent source, else the first whose last sound was no more important,
/// else source 0. Reached through AudioManager.
class SEManager : public Engine::Component {
 public:
  static constexpr int AUDIO_SOURCE_NUM = 16;
  /// The priority a source holds before its first effect, and that of every effect of the game.
  static constexpr std::int32_t DEFAULT_PRIORITY = 128;

  /// One source of the pool and the priority of the sound last started on it.
  struct AudioSourceData {
    Engine::SoundSource* audioSource = nullptr;
    std::int32_t priority = DEFAULT_PRIORITY;
  };

  SEManager() { SetWantsUpdate(false); }

  /// The named effects (scene data).
  void SetClips(std::vector<ClipData> namedClips) { clips = std::move(namedClips); }
  /// The group every pool source sends to (scene data; not owned, must outlive this object).
  void SetMixerGroup(Engine::MixerGroup* group);

  /// Starts the effect named `clipName` at `volume` on a source chosen by the stealing rule;
  /// an unknown name does nothing.
  void Play(const std::string& clipName, float volume, std::int32_t priority);
  /// The empty name disables every source; any other stops the sources it last played on.
  void Stop(const std::string& clipName);
  void SetEnabled(bool isEnabled);
  int GetFreeAudioSourceIdx(std::int32_t priority) const;
  /// The first named effect called `name`, or null.
  const ClipData* GetClipByName(const std::string& name) const;

  const std::vector<AudioSourceData>& AudioSources() const { return audioSources; }
  /// Entry i: the name last played on source i (empty until then).
  const std::array<std::string, AUDIO_SOURCE_NUM>& PlayedClipNames() const {
    return playedClipNames;
  }

 protected:
  void OnCreated() override;

 private:
  void AttachAudioSources(int num);

  std::vector<AudioSourceData> audioSources;
  Engine::MixerGroup* mixerGroup = nullptr;
  std::vector<ClipData> clips;
  std::array<std::string, AUDIO_SOURCE_NUM> playedClipNames;
};

}  // namespace Common::Audio
