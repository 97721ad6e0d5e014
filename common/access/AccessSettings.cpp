#include "common/access/AccessSettings.h"

#include <algorithm>

#include "engine/core/Trace.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/text/Localization.h"

namespace Common::Access {

namespace {

Engine::EventStream<Engine::Unit>& ChangedStream() {
  static Engine::EventStream<Engine::Unit> stream;
  return stream;
}

void TraceMotion(bool reduced) {
  Engine::Trace::Line("motion", reduced ? "reduced" : "full");
}

}  // namespace

void AccessSettings::Start(std::string_view systemLocale, bool systemReducedMotion,
                           bool forceReducedMotion) {
  const Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  const bool open = store.IsOpen();
  std::string language;
  if (open && store.HasKey(LANGUAGE_KEY)) language = store.GetString(LANGUAGE_KEY);
  if (!Engine::Localization::Catalogue(language))
    language = Engine::Localization::MatchLocale(systemLocale)
                   .value_or(std::string(Engine::Localization::FALLBACK));
  Engine::Localization::SetLanguage(language);

  if (forceReducedMotion)
    reducedMotion = true;
  else if (open && store.HasKey(REDUCED_MOTION_KEY))
    reducedMotion = store.GetInt(REDUCED_MOTION_KEY) != 0;
  else
    reducedMotion = systemReducedMotion;
  TraceMotion(reducedMotion);
}

void AccessSettings::NextLanguage() {
  const std::vector<std::string> languages = Engine::Localization::Languages();
  if (languages.empty()) return;
  auto at = std::find(languages.begin(), languages.end(), Engine::Localization::Language());
  const std::size_t next =
      at == languages.end()
          ? 0
          : (static_cast<std::size_t>(at - languages.begin()) + 1) % languages.size();
  ChooseLanguage(languages[next]);
}

void AccessSettings::ChooseLanguage(std::string_view code) {
  if (!Engine::Localization::SetLanguage(code)) return;
  Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  if (!store.IsOpen()) return;
  store.SetString(LANGUAGE_KEY, std::string(code));
  store.Save();
}

void AccessSettings::SetReducedMotion(bool reduced) {
  if (reduced == reducedMotion) return;
  reducedMotion = reduced;
  TraceMotion(reduced);
  Keep(REDUCED_MOTION_KEY, reduced ? 1 : 0);
  ChangedStream().Publish(Engine::Unit{});
}

const Engine::EventStream<Engine::Unit>& AccessSettings::Changed() {
  return ChangedStream();
}

void AccessSettings::Keep(std::string_view key, int value) {
  Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  if (!store.IsOpen()) return;
  store.SetInt(key, value);
  store.Save();
}

void AccessSettings::ResetForTests() {
  reducedMotion = false;
  Engine::Localization::SetLanguage(Engine::Localization::FALLBACK);
}

}  // namespace Common::Access
