/*
 * Plays one music track at a time on a single sound source and moves its volume with one tween.
 * Play looks a track up by name and RandomPlay draws one from the pool; both start it quietly and
 * fade it up to DEFAULT_VOLUME. The current name, the running fade and the fadedOut flag are
 * shared by these calls and decide whether a request restarts the music, brings it back or leaves
 * it alone.
 */
#include "common/audio/BGMManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/tween/PropertyTween.h"

namespace Common::Audio {

void BGMManager::OnCreated() {
  // The playback methods use this pointer unchecked, so the object must carry a SoundSource and be
  // created before the first of them is called.
  audioSource = Object().GetComponent<Engine::SoundSource>();
  currentClipName.clear();
}

void BGMManager::CompleteFade() {
  volumeFade.Complete();
  volumeFade = {};
}

void BGMManager::StartFade(float target, float duration) {
  volumeFade = Engine::Tweens::Property<float>(*audioSource, &Engine::SoundSource::Volume,
                                               &Engine::SoundSource::SetVolume, target, duration);
}

void BGMManager::Play(const std::string& clipName, float fadeInDuration) {
  // This runs even when the track is already current, so asking again during a fade-in jumps
  // straight to 0.43.
  CompleteFade();
  if (clipName == currentClipName) {
    // Asked for while it fades out (a stage chosen in the frame after Back, say), the track that
    // goes on must be heard again.
    if (fadedOut) FadeIn(fadeInDuration);
    return;
  }
  // An empty name gets here only when some track is current, and then restarts it; with none
  // current, both names are empty and the comparison above has already returned.
  if (!clipName.empty()) currentClipName = clipName;
  const ClipData* data = GetClipByName(clips, currentClipName);
  // A name no track carries is a caller's mistake; the music that plays stays as it is, and the
  // name is kept so that asking again stays quiet.
  if (!data || !data->Clip) {
    Engine::Log::Error("no music clip named \"" + currentClipName + "\"");
    return;
  }
  audioSource->SetClip(data->Clip);
  audioSource->SetVolume(START_VOLUME);
  audioSource->Play();
  Engine::Trace::Line("bgm", data->Clip->Name);
  FadeIn(fadeInDuration);
}

void BGMManager::Stop() {
  audioSource->Stop();
}

void BGMManager::Pause() {
  audioSource->Pause();
}

void BGMManager::UnPause() {
  audioSource->Resume();
}

void BGMManager::ChangePitch(float pitch) {
  audioSource->SetPitch(pitch);
}

void BGMManager::FadePitch(float endValue, float duration) {
  if (duration == 0.0f) {
    audioSource->SetPitch(endValue);
    return;
  }
  Engine::Tweens::Property<float>(*audioSource, &Engine::SoundSource::Pitch,
                                  &Engine::SoundSource::SetPitch, endValue, duration);
}

const ClipData* BGMManager::GetClipByName(const std::vector<ClipData>& clipList,
                                          const std::string& name) {
  for (const ClipData& data : clipList)
    if (data.Name == name) return &data;
  return nullptr;
}

bool BGMManager::IsPlaying() const {
  return audioSource->IsPlaying();
}

void BGMManager::RandomPlay(float duration) {
  CompleteFade();
  if (randomClips.empty()) {
    Engine::Log::Error("no stage music to choose from");
    return;
  }
  if (audioSource->IsPlaying()) audioSource->Stop();
  const auto count = static_cast<std::int32_t>(randomClips.size());
  std::int32_t idx = Engine::Random::Range(0, count);
  // With 4 clips, a repeated draw of 3 becomes (3 + 1) % 4 = 0. With a single clip, (0 + 1) % 1 =
  // 0 plays it again. The initial -1 matches no draw.
  if (idx == preRandomClipIdx) idx = (idx + 1) % count;
  preRandomClipIdx = idx;
  const Engine::SoundClip* clip = randomClips[static_cast<std::size_t>(idx)];
  audioSource->SetClip(clip);
  audioSource->SetVolume(0.0f);
  audioSource->Play();
  // This is the clip's own name, so a later Play with that name finds the track already current.
  currentClipName = clip->Name;
  Engine::Trace::Line("bgm", clip->Name);
  StartFade(DEFAULT_VOLUME, duration);
  fadedOut = false;
}

void BGMManager::FadeOut(float duration) {
  CompleteFade();
  StartFade(0.0f, duration);
  // Set as the fade begins, so Play can bring the track back in the middle of it. The source is
  // not stopped at silence.
  fadedOut = true;
}

void BGMManager::FadeIn(float duration) {
  CompleteFade();
  StartFade(DEFAULT_VOLUME, duration);
  fadedOut = false;
}

}  // namespace Common::Audio
