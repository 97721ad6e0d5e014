#include "scenes/shared/ServiceObjects.h"

#include <string_view>
#include <vector>

#include "common/audio/AudioManager.h"
#include "common/audio/BGMManager.h"
#include "common/audio/MuteKey.h"
#include "common/audio/SEManager.h"
#include "common/save/SaveManager.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Objects.h"

namespace Scenes {

namespace {

using Common::Audio::ClipData;

template <std::size_t N>
std::vector<std::string_view> Names(const char* const (&names)[N]) {
  return {std::begin(names), std::end(names)};
}

void CreateAudio() {
  Engine::SceneObject& root = Engine::CreateObject("AudioManager");
  auto& manager = root.AddComponent<Common::Audio::AudioManager>();

  Engine::SceneObject& bgmObject = root.CreateChild("BGM");
  bgmObject.AddComponent<Engine::SoundSource>().SetLoop(true);
  auto& bgm = bgmObject.AddComponent<Common::Audio::BGMManager>();
  const auto music = Names(ServiceObjects::MUSIC_NAMES);
  bgm.SetClips(ClipData::FromLibrary(music));
  std::vector<const Engine::SoundClip*> pool;
  for (const char* name : ServiceObjects::STAGE_MUSIC_NAMES)
    if (const Engine::SoundClip* clip = Engine::ClipLibrary::Find(name)) pool.push_back(clip);
  bgm.SetRandomClips(pool);

  auto& se = root.CreateChild("SE").AddComponent<Common::Audio::SEManager>();
  const auto effects = Names(ServiceObjects::EFFECT_NAMES);
  se.SetClips(ClipData::FromLibrary(effects));

  manager.SetBGMManager(&bgm);
  manager.SetSEManager(&se);
  root.AddComponent<Common::Audio::MuteKey>();
}

}  // namespace

void ServiceObjects::Ensure() {
  if (!Common::Save::SaveManager::I())
    Engine::CreateObject("SaveManager").AddComponent<Common::Save::SaveManager>();
  if (!Common::Audio::AudioManager::I()) CreateAudio();
}

}  // namespace Scenes
