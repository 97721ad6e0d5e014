#pragma once
#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioMixer;
class MixerGroup;

/// Plays one clip at a time through the current Runtime's AudioMixer. It registers with that
/// mixer when constructed and leaves it when destroyed. What is heard is
/// sample * Volume * output group volume * listener master volume, at the rate Pitch.
///
/// A source whose component is disabled, or whose object is inactive, is silent: disabling stops
/// it, IsPlaying is false, and Play does nothing until it is enabled again. Main thread only.
class SoundSource : public Component {
 public:
  /// Registers with the current Runtime's mixer, silent until a clip is set and played.
  SoundSource();
  ~SoundSource() override;

  /// The clip to play (not owned; ClipLibrary clips live for the process). Changing it stops the
  /// source.
  void SetClip(const SoundClip* clip);
  const SoundClip* Clip() const { return clip; }
  /// Volume in [0, 1] (clamped); a value that is not a number leaves the volume as it was.
  void SetVolume(float value);
  float Volume() const { return volume; }
  /// Playback rate: 1 is the clip as recorded, 2 an octave up and half as long. At least 0; a
  /// value that is not a finite number leaves the pitch as it was.
  void SetPitch(float value);
  float Pitch() const { return pitch; }
  /// A looping source starts over at the clip's end and plays until stopped.
  void SetLoop(bool value);
  bool Loop() const { return loop; }
  /// Stored for the caller's own voice stealing; the mixer does not use it.
  void SetPriority(int value) { priority = value; }
  int Priority() const { return priority; }
  /// The group this source sends to, or null for none (not owned).
  void SetOutput(MixerGroup* group);
  MixerGroup* Output() const { return output; }
  /// Starts the clip when the component is created (default false).
  bool PlayOnCreated = false;

  /// Starts the clip from its beginning, cutting off whatever played.
  void Play();
  /// Stops and rewinds; a later Resume does nothing.
  void Stop();
  /// Holds the playhead where it is.
  void Pause();
  /// Continues a paused source where it was paused.
  void Resume();
  /// Playing and not paused; false once a non-looping clip has ended (headless too), when
  /// stopped, and while disabled.
  bool IsPlaying() const;
  /// Whether Pause holds the playhead (Resume continues it).
  bool IsPaused() const;
  /// The playhead in seconds of the clip.
  float Time() const;

 protected:
  void OnCreated() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  bool CanSound() const;

  AudioMixer* mixer = nullptr;
  int slot = -1;
  const SoundClip* clip = nullptr;
  MixerGroup* output = nullptr;
  float volume = 1.0f;
  float pitch = 1.0f;
  int priority = 128;
  bool loop = false;
};

}  // namespace Engine
