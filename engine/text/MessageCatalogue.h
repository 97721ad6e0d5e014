#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"

namespace Engine {

/// One value put into a message's `{name}` placeholder.
struct MessageArg {
  std::string Name;
  std::string Value;
  /// Value names another message, put in as that message's text in the language in use (so
  /// a text set again after a change of language takes the new words for it too).
  bool IsKey = false;
};
/// The values of a message's placeholders, by name.
using MessageArgs = std::vector<MessageArg>;

/// The texts of one language: a TOML file of `key = "text"` lines, tables giving dotted keys
/// (`[title] play = "PLAY"` is "title.play"). A text may hold `{name}` placeholders, filled by
/// Format; `{{` and `}}` stand for braces. A key whose value is a table of `one` and `other`
/// texts depends on the `{count}` it is given (languages without plurals just give a text).
/// The file's `[language]` table names it: `code = "ja"`, `name = "日本語"` (in its own words).
class MessageCatalogue {
 public:
  /// The catalogue in `path`, or nullopt and `error` (path, line, what) for a broken file.
  static std::optional<MessageCatalogue> LoadFile(const std::filesystem::path& path,
                                                  AssetError* error);
  /// The same from text already read; `path` names it in errors.
  static std::optional<MessageCatalogue> LoadText(std::string_view text, std::string_view path,
                                                  AssetError* error);

  /// The language's code ("en", "ja").
  const std::string& Code() const { return code; }
  /// The language's name in its own words ("English", "日本語").
  const std::string& Name() const { return name; }

  /// The raw text of `key` (plural keys are "key.one" and "key.other"), or null.
  const std::string* Find(std::string_view key) const;
  /// Every key, sorted (plural forms as "key.one", "key.other").
  std::vector<std::string> Keys() const;
  /// Whether `key` has plural forms.
  bool IsPlural(std::string_view key) const;

  /// The text of `key` with its placeholders filled from `args`; a plural key takes its form from
  /// the "count" argument. Null when the key is missing.
  std::optional<std::string> Format(std::string_view key, const MessageArgs& args = {}) const;
  /// `text` with its placeholders filled; a placeholder without a value stays as written.
  static std::string Fill(std::string_view text, const MessageArgs& args);
  /// The placeholder names in `text`, in order of appearance.
  static std::vector<std::string> Placeholders(std::string_view text);

 private:
  std::string code;
  std::string name;
  std::map<std::string, std::string, std::less<>> texts;
};

}  // namespace Engine
