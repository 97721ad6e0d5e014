#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/rx/EventStream.h"
#include "engine/rx/Unit.h"
#include "engine/text/MessageCatalogue.h"

namespace Engine {

/// The game's texts in the language being shown: every message catalogue loaded, the one in
/// use, and a notice when it changes so that every visible text can be set again. A key missing
/// from the language in use is taken from the first language loaded, then shown as the key
/// itself, so a gap shows on screen instead of an empty label. Main thread only.
class Localization {
 public:
  /// The language used until another is chosen, and the one gaps are filled from.
  static constexpr std::string_view FALLBACK = "en";

  /// Loads every `*.toml` in `directory` (one catalogue a language), keeping the language in
  /// use when it is still there and the fallback otherwise. On any broken file nothing changes
  /// and the error (path, line, what) is returned.
  static std::optional<AssetError> LoadDirectory(const std::filesystem::path& directory);
  /// Adds (or replaces) one catalogue (tests).
  static void Add(MessageCatalogue catalogue);

  /// The codes of the loaded languages, the fallback first, then in code order.
  static std::vector<std::string> Languages();
  /// The catalogue of `code`, or null.
  static const MessageCatalogue* Catalogue(std::string_view code);
  /// The language in use.
  static const std::string& Language();
  /// Switches to `code` and, when it differs, tells every subscriber of Changed. False (and
  /// nothing changes) for a language that is not loaded.
  static bool SetLanguage(std::string_view code);

  /// The text of `key` in the language in use, placeholders filled from `args` (an argument
  /// that is a key filled with that message's text).
  static std::string Text(std::string_view key, const MessageArgs& args = {});
  /// The loaded language that a system locale names ("ja_JP.UTF-8", "ja-JP", "en-GB", "C"),
  /// or nullopt when none fits.
  static std::optional<std::string> MatchLocale(std::string_view locale);

  /// Published after the language changed.
  static const EventStream<Unit>& Changed();

  /// Forgets every catalogue and goes back to the fallback.
  static void ResetForTests();
};

}  // namespace Engine
