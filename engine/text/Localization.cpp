/*
 * Keeps one process-wide set of message catalogues keyed by language code, together with the
 * language in use and a change stream. Loading fills the set, and lookups try the language in use,
 * then the fallback, then return the key itself. The static methods all work on the same shared
 * state, which is built on first use.
 */
#include "engine/text/Localization.h"

#include <map>

#include "engine/assets/TomlFile.h"
#include "engine/core/AsciiLower.h"

namespace Engine {

namespace {

struct State {
  std::map<std::string, MessageCatalogue, std::less<>> catalogues;
  std::string language{Localization::FALLBACK};
  EventStream<Unit> changed;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

std::optional<AssetError> Localization::LoadDirectory(const std::filesystem::path& directory) {
  std::error_code failure;
  const std::vector<std::filesystem::path> files = TomlFile::List(directory, false, failure);
  if (failure)
    return AssetError{directory.string(), 0, "cannot list the folder: " + failure.message()};
  // Collected apart from the shared state, so an error return part-way leaves the catalogues in
  // use untouched.
  std::map<std::string, MessageCatalogue, std::less<>> loaded;
  for (const std::filesystem::path& file : files) {
    AssetError error;
    auto catalogue = MessageCatalogue::LoadFile(file, &error);
    if (!catalogue) return error;
    if (catalogue->Code() != file.stem().string())
      return AssetError{file.string(), 1,
                        "the file of language '" + catalogue->Code() + "' must be called " +
                            catalogue->Code() + ".toml"};
    std::string code = catalogue->Code();
    loaded.emplace(std::move(code), std::move(*catalogue));
  }
  if (!loaded.contains(FALLBACK))
    return AssetError{directory.string(), 0,
                      "no catalogue of the fallback language (" + std::string(FALLBACK) + ".toml)"};
  State& state = Shared();
  // Destroys the previous catalogues, so pointers obtained earlier from Catalogue() must not be
  // kept across a load.
  state.catalogues = std::move(loaded);
  if (!state.catalogues.contains(state.language)) state.language = std::string(FALLBACK);
  return std::nullopt;
}

void Localization::Add(MessageCatalogue catalogue) {
  // Copied out first, so the map key does not depend on a catalogue that is being moved from.
  std::string code = catalogue.Code();
  Shared().catalogues.insert_or_assign(std::move(code), std::move(catalogue));
}

std::vector<std::string> Localization::Languages() {
  std::vector<std::string> codes;
  // The map iterates in code order; the fallback is skipped here and put in front below, so de,
  // en, ja becomes en, de, ja.
  for (const auto& [code, catalogue] : Shared().catalogues)
    if (code != FALLBACK) codes.push_back(code);
  if (Shared().catalogues.contains(FALLBACK)) codes.insert(codes.begin(), std::string(FALLBACK));
  return codes;
}

const MessageCatalogue* Localization::Catalogue(std::string_view code) {
  const auto& catalogues = Shared().catalogues;
  const auto found = catalogues.find(code);
  return found == catalogues.end() ? nullptr : &found->second;
}

const std::string& Localization::Language() {
  return Shared().language;
}

bool Localization::SetLanguage(std::string_view code) {
  State& state = Shared();
  if (!state.catalogues.contains(code)) return false;
  if (state.language == code) return true;
  state.language = std::string(code);
  // Published after the assignment, so a handler that calls Text() already gets the new language.
  state.changed.Publish(Unit{});
  return true;
}

std::string Localization::Text(std::string_view key, const MessageArgs& args) {
  MessageArgs filled = args;
  for (MessageArg& arg : filled) {
    if (!arg.IsKey) continue;
    // The nested lookup passes no arguments, so placeholders inside that message are not filled
    // from `args`.
    arg.Value = Text(arg.Value);
    arg.IsKey = false;
  }
  for (std::string_view code : {std::string_view(Language()), FALLBACK})
    if (const MessageCatalogue* catalogue = Catalogue(code))
      if (auto text = catalogue->Format(key, filled)) return *text;
  return std::string(key);
}

std::optional<std::string> Localization::MatchLocale(std::string_view locale) {
  // "ja_JP.UTF-8@euro" and "ja-JP" both start with the language: the letters before the first
  // '_', '-', '.' or '@'.
  const std::size_t end = locale.find_first_of("_-.@");
  // Without a separator `end` is npos and the whole string is taken: "ja_JP.UTF-8" gives "ja", "C"
  // gives "c".
  const std::string language = AsciiLower(locale.substr(0, end));
  if (language.empty() || !Catalogue(language)) return std::nullopt;
  return language;
}

const EventStream<Unit>& Localization::Changed() {
  return Shared().changed;
}

void Localization::ResetForTests() {
  State& state = Shared();
  // Subscribers of the change stream stay subscribed and are not notified.
  state.catalogues.clear();
  state.language = std::string(FALLBACK);
}

}  // namespace Engine
