/*
 * Creates the services that screens share, each as a root object with its components wired
 * together. Ensure is the way in: it asks each service for its instance and builds only those that
 * report none, so every screen can call it. The audio root carries the music and effect players as
 * children, and the notice root carries a canvas with the warning band.
 */
#include "scenes/shared/ServiceObjects.h"

#include <string_view>
#include <vector>

#include "common/audio/AudioManager.h"
#include "common/audio/BGMManager.h"
#include "common/audio/MuteKey.h"
#include "common/audio/SEManager.h"
#include "common/save/SaveManager.h"
#include "common/save/StoreNotice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "scenes/shared/UiKit.h"

namespace Scenes {

namespace {

using Common::Audio::ClipData;

// N is deduced from the array, so a name added in the header needs no count changed here. The
// views point at string literals and stay valid after the vector is gone.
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
  // A name without a clip is left out of the random pool: with only two of the three stage tracks
  // loaded, the pool holds two, and with none it is handed over empty.
  for (const char* name : ServiceObjects::STAGE_MUSIC_NAMES)
    if (const Engine::SoundClip* clip = Engine::ClipLibrary::Find(name)) pool.push_back(clip);
  bgm.SetRandomClips(pool);

  auto& se = root.CreateChild("SE").AddComponent<Common::Audio::SEManager>();
  const auto effects = Names(ServiceObjects::EFFECT_NAMES);
  se.SetClips(ClipData::FromLibrary(effects));

  // The manager gets plain pointers to components on its own child objects, so both players have
  // to exist by now.
  manager.SetBGMManager(&bgm);
  manager.SetSEManager(&se);
  root.AddComponent<Common::Audio::MuteKey>();
}

// A band across the top of every screen, above everything but the debug tools; hidden while the
// store is fine.
void CreateStoreNotice() {
  constexpr float HEIGHT = 176.0f;
  constexpr float MARGIN = 24.0f;
  constexpr float TEXT_SIZE = 46.0f;
  // Layout units per sprite pixel of the plate's border, as on the other dark plates.
  constexpr float PIXEL = 6.0f;
  Engine::SceneObject& root = Engine::CreateObject("StoreNotice");
  root.AddComponent<Engine::Canvas>(ServiceObjects::NOTICE_SORT_ORDER);
  auto& rootRect = root.AddComponent<Engine::RectTransform>();
  rootRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rootRect.SetSizeDelta({0.0f, 0.0f});

  Engine::SceneObject& panel = root.CreateChild("Panel");
  auto& panelRect = panel.AddComponent<Engine::RectTransform>();
  // Anchored along the top edge with its pivot there too, the band hangs 24 units down and covers
  // 24 to 200 below the top. Its width is the canvas less 48, which leaves a margin at both sides.
  panelRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  panelRect.SetPivot({0.5f, 1.0f});
  panelRect.SetAnchoredPosition({0.0f, -MARGIN});
  panelRect.SetSizeDelta({-2.0f * MARGIN, HEIGHT});
  // The band lies over the screen's own controls, so pointers have to pass through it; UiKit::Text
  // does the same for the label.
  UiKit::Image(panel, "panel_dark", PIXEL).RaycastTarget = false;

  Engine::SceneObject& label = panel.CreateChild("Text");
  auto& labelRect = label.AddComponent<Engine::RectTransform>();
  labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  labelRect.SetSizeDelta({-2.0f * MARGIN, -MARGIN});
  auto& text = UiKit::Text(label, "", TEXT_SIZE, Common::UiPalette::BUTTER);
  // This is a copy: the changes reach the label only through SetStyle.
  Engine::TextStyle style = text.GetStyle();
  style.AlignX = Engine::TextAlignX::Center;
  style.AlignY = Engine::TextAlignY::Middle;
  style.Wrap = true;
  text.SetStyle(style);

  auto& notice = root.AddComponent<Common::Save::StoreNotice>();
  notice.panel = &panel;
  notice.text = &text;
}

}  // namespace

// The three checks are independent, so a service that is missing alone is made alone.
void ServiceObjects::Ensure() {
  if (!Common::Save::SaveManager::I())
    Engine::CreateObject("SaveManager").AddComponent<Common::Save::SaveManager>();
  if (!Common::Audio::AudioManager::I()) CreateAudio();
  if (!Common::Save::StoreNotice::I()) CreateStoreNotice();
}

}  // namespace Scenes
