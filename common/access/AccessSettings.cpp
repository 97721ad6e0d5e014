/*
 * Holds the player's language, reduced motion and interface size for the whole program. Start
 * settles each value once from the command line, the store or the system, and saves none of them.
 * Afterwards the setters change the value, write it to the store if that is open, and, for motion
 * and size, publish a stream without a value, so subscribers read the new one back from this
 * class. The language itself lives in Engine::Localization.
 */
#include "common/access/AccessSettings.h"

#include <algorithm>
#include <string>

#include "engine/core/Trace.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/text/Localization.h"

namespace Common::Access {

namespace {

// Built on first call, so it exists however early a subscriber asks for it.
Engine::EventStream<Engine::Unit>& ChangedStream() {
  static Engine::EventStream<Engine::Unit> stream;
  return stream;
}

Engine::EventStream<Engine::Unit>& UiSizeStream() {
  static Engine::EventStream<Engine::Unit> stream;
  return stream;
}

void TraceMotion(bool reduced) {
  Engine::Trace::Line("motion", reduced ? "reduced" : "full");
}

void TraceUiSize(int percent) {
  Engine::Trace::Line("ui-size", std::to_string(percent));
}

}  // namespace

void AccessSettings::Start(std::string_view systemLocale, bool systemReducedMotion,
                           bool forceReducedMotion, int forceUiSize) {
  const Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  const bool open = store.IsOpen();
  std::string language;
  if (open && store.HasKey(LANGUAGE_KEY)) language = store.GetString(LANGUAGE_KEY);
  // A stored code without a loaded catalogue gives way to the system's locale, and that to
  // FALLBACK.
  if (!Engine::Localization::Catalogue(language))
    language = Engine::Localization::MatchLocale(systemLocale)
                   .value_or(std::string(Engine::Localization::FALLBACK));
  // Not stored, so a language taken from the system is worked out afresh at the next start.
  Engine::Localization::SetLanguage(language);

  // The forced value holds for this run and leaves the stored choice as it was.
  if (forceReducedMotion)
    reducedMotion = true;
  else if (open && store.HasKey(REDUCED_MOTION_KEY))
    reducedMotion = store.GetInt(REDUCED_MOTION_KEY) != 0;
  else
    reducedMotion = systemReducedMotion;
  TraceMotion(reducedMotion);

  // A size edited by hand into something else (or of the wrong kind) is read as the default.
  int size = UI_SIZES[0];
  // The default argument 0 is not in UI_SIZES, so it falls through to the store. The kind is
  // checked before the number is read.
  if (IsUiSize(forceUiSize))
    size = forceUiSize;
  else if (open && store.KindOf(UI_SIZE_KEY) == Engine::PreferenceKind::Int &&
           IsUiSize(store.GetInt(UI_SIZE_KEY)))
    size = store.GetInt(UI_SIZE_KEY);
  uiSize = size;
  TraceUiSize(uiSize);
}

bool AccessSettings::IsUiSize(int percent) {
  return std::find(UI_SIZES.begin(), UI_SIZES.end(), percent) != UI_SIZES.end();
}

void AccessSettings::NextUiSize() {
  const auto at = std::find(UI_SIZES.begin(), UI_SIZES.end(), uiSize);
  // With 150 at index 2, (2 + 1) % 3 gives 0, so the size wraps to 100.
  const std::size_t next =
      at == UI_SIZES.end()
          ? 0
          : (static_cast<std::size_t>(at - UI_SIZES.begin()) + 1) % UI_SIZES.size();
  SetUiSize(UI_SIZES[next]);
}

void AccessSettings::SetUiSize(int percent) {
  if (!IsUiSize(percent) || percent == uiSize) return;
  // Set before publishing, because the subscribers read UiScale() inside their handlers.
  uiSize = percent;
  TraceUiSize(percent);
  Keep(UI_SIZE_KEY, percent);
  UiSizeStream().Publish(Engine::Unit{});
}

const Engine::EventStream<Engine::Unit>& AccessSettings::UiSizeChanged() {
  return UiSizeStream();
}

void AccessSettings::NextLanguage() {
  const std::vector<std::string> languages = Engine::Localization::Languages();
  // An empty list would make languages[0] below read out of range.
  if (languages.empty()) return;
  auto at = std::find(languages.begin(), languages.end(), Engine::Localization::Language());
  const std::size_t next =
      at == languages.end()
          ? 0
          : (static_cast<std::size_t>(at - languages.begin()) + 1) % languages.size();
  ChooseLanguage(languages[next]);
}

void AccessSettings::ChooseLanguage(std::string_view code) {
  // A refused code returns here and never reaches the store.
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
  // Without an open store the new value still applies, but only for this run.
  if (!store.IsOpen()) return;
  store.SetInt(key, value);
  store.Save();
}

void AccessSettings::ResetForTests() {
  // Assigned directly, so neither stream fires and existing subscribers keep what they last
  // applied.
  reducedMotion = false;
  uiSize = UI_SIZES[0];
  Engine::Localization::SetLanguage(Engine::Localization::FALLBACK);
}

}  // namespace Common::Access
