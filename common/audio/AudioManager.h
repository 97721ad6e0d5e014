#pragma once
#include <cstdint>
#include <string>

#include "common/audio/BGMManager.h"
#include "common/audio/SEManager.h"
#include "engine/audio/MixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Common::Audio {

/// The one entry point for music and sound effects, reached through I(). Its object survives
/// scene changes once registered, so the music and effect objects should be its children (they
/// then survive with it); a copy met in a later scene destroys its own object.
class AudioManager : public Engine::Component {
 public:
  AudioManager() { SetWantsUpdate(false); }

  /// The registered instance, or null.
  static AudioManager* I();

  /// The music and effect players (scene data; set before the first sound call).
  void SetBGMManager(BGMManager* manager) { bgmManager = manager; }
  void SetSEManager(SEManager* manager) { seManager = manager; }
  BGMManager* GetBGMManager() const { return bgmManager.Get(); }
  SEManager* GetSEManager() const { return seManager.Get(); }

  /// Starts the named music track with a fade-in of `fadeInDuration` seconds; the track already
  /// current goes on unchanged.
  void BGMPlay(const std::string& clipName, float fadeInDuration);
  void BGMStop();
  /// Starts a random stage track, fading in over `duration` seconds.
  void BGMRandomPlay(float duration);
  void BGMFadeIn(float duration);
  void BGMFadeOut(float duration);
  void BGMPause();
  void BGMUnPause();
  /// Does nothing: no caller bends the music's pitch.
  void BGMPitch(float endValue, float duration);
  void SEPlay(const std::string& clipName, float volume = 1.0f,
              std::int32_t priority = SEManager::DEFAULT_PRIORITY);
  /// The empty name silences every effect source.
  void SEStop(const std::string& clipName);
  /// Activates or deactivates the music and effect objects; deactivation silences them.
  void SoundEnable(bool isEnable);

  /// The two channels under the master volume, each with its own saved volume (MUSIC_VOLUME and
  /// EFFECTS_VOLUME, 0 to 1, DEFAULT_CHANNEL_VOLUME when unsaved).
  enum class Channel { Music, Effects };
  static constexpr float DEFAULT_CHANNEL_VOLUME = 1.0f;
  /// Sends the music and effect players through the channels and gives the channels their saved
  /// volumes; done when the service registers, with its players set and the store read.
  void RouteChannels();
  float ChannelVolume(Channel channel) const;
  /// Sets and keeps (flushed to disk a moment later) a channel's volume.
  void SetChannelVolume(Channel channel, float volume);
  /// Silences both channels until unmuted, without touching their volumes; for this run only.
  void SetMuted(bool value);
  bool IsMuted() const { return isMuted; }

  /// Forgets the registered instance.
  static void ResetForTests();

 protected:
  void OnCreated() override;

 private:
  static inline Engine::Ref<AudioManager> instance;

  void ApplyChannels();

  Engine::Ref<BGMManager> bgmManager;
  Engine::Ref<SEManager> seManager;
  Engine::MixerGroup musicGroup{"Music"};
  Engine::MixerGroup effectsGroup{"Effects"};
  bool isMuted = false;
};

}  // namespace Common::Audio
