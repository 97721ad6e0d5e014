/*
 * Turns TOML text into a flat map from dotted keys to texts, and fills placeholders in those texts
 * on request. LoadFile hands what it read to LoadText, which takes the language's code and name
 * out of the parsed tree and lets a recursive Reader flatten the rest. The first failure ends the
 * load, so a half-filled catalogue never gets out. Brace rules are checked while loading; Format
 * then looks a text up, choosing a plural form if needed, and passes it to Fill.
 */
#include "engine/text/MessageCatalogue.h"

#include <toml++/toml.h>

#include "engine/assets/TomlFile.h"

namespace Engine {

namespace {

constexpr std::string_view LANGUAGE_TABLE = "language";
constexpr std::string_view ONE = "one";
constexpr std::string_view OTHER = "other";

// Accepts doubled braces and closed placeholders with a non-empty name: "{{{n}}}" passes as "{{",
// "{n}", "}}", while "{}", "{n" and a lone "}" fail. Fill and Placeholders step over doubled
// braces in the same way, so the three must change together.
bool CheckBraces(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      if (i + 1 < text.size() && text[i + 1] == '{') {
        ++i;
        continue;
      }
      const std::size_t close = text.find('}', i);
      if (close == std::string_view::npos || close == i + 1) return false;
      i = close;
    } else if (text[i] == '}') {
      if (i + 1 < text.size() && text[i + 1] == '}') {
        ++i;
        continue;
      }
      return false;
    }
  }
  return true;
}

struct Reader {
  std::string_view path;
  AssetError* error;
  std::map<std::string, std::string, std::less<>>& texts;

  // Returns false so that callers can report and stop in one statement. A null `error` drops the
  // message but still fails the load.
  bool Fail(int line, std::string reason) {
    if (error) *error = {std::string(path), line, std::move(reason)};
    return false;
  }

  bool Add(const std::string& key, const std::string& text, int line);

  bool IsPluralTable(const toml::table& table) {
    // Exactly two entries, both strings. A table with a third entry is read as an ordinary nested
    // table, which gives its texts the same dotted keys.
    if (table.size() != 2) return false;
    return table.get_as<std::string>(ONE) && table.get_as<std::string>(OTHER);
  }

  bool Read(const toml::table& table, const std::string& prefix) {
    for (const auto& [key, node] : table) {
      // The empty prefix marks the root, whose keys get no leading dot; deeper levels join up, as
      // in "title" and "play" to "title.play".
      const std::string full =
          prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
      if (const auto* text = node.as_string()) {
        if (!Add(full, text->get(), TomlFile::LineOf(key))) return false;
        continue;
      }
      const auto* inner = node.as_table();
      if (!inner)
        return Fail(TomlFile::LineOf(key), "'" + full + "' must be a text or a table of texts");
      if (IsPluralTable(*inner)) {
        // Both forms report the line of the plural key itself, not the lines of their own texts.
        const int line = TomlFile::LineOf(key);
        if (!Add(full + "." + std::string(ONE), inner->get_as<std::string>(ONE)->get(), line) ||
            !Add(full + "." + std::string(OTHER), inner->get_as<std::string>(OTHER)->get(), line))
          return false;
        continue;
      }
      if (!Read(*inner, full)) return false;
    }
    return true;
  }
};

bool Reader::Add(const std::string& key, const std::string& text, int line) {
  if (!CheckBraces(text))
    return Fail(line, "'" + key + "' has an unmatched brace (write {{ or }} for a brace itself)");
  // emplace keeps the text already stored if two paths flatten to the same key, as a quoted "a.b"
  // and a `b` inside table `a` would.
  texts.emplace(key, text);
  return true;
}

// A linear search in which the first argument of that name wins. The pointer leads into `args`, so
// it is good only while `args` lives unchanged.
const std::string* FindArg(const MessageArgs& args, std::string_view name) {
  for (const MessageArg& arg : args)
    if (arg.Name == name) return &arg.Value;
  return nullptr;
}

}  // namespace

std::optional<MessageCatalogue> MessageCatalogue::LoadFile(const std::filesystem::path& path,
                                                           AssetError* error) {
  std::string text;
  if (auto failure = TomlFile::Read(path, text)) {
    if (error) *error = *failure;
    return std::nullopt;
  }
  // The temporary string lives until LoadText returns, so the view of it stays valid for the whole
  // load.
  return LoadText(text, path.string(), error);
}

std::optional<MessageCatalogue> MessageCatalogue::LoadText(std::string_view text,
                                                           std::string_view path,
                                                           AssetError* error) {
  toml::table root;
  if (auto failure = TomlFile::Parse(text, path, root)) {
    if (error) *error = *failure;
    return std::nullopt;
  }
  MessageCatalogue catalogue;
  const toml::table* language = root.get_as<toml::table>(LANGUAGE_TABLE);
  const auto fail = [&](int line, std::string reason) {
    if (error) *error = {std::string(path), line, std::move(reason)};
    return std::nullopt;
  };
  if (!language) return fail(1, "a catalogue needs a [language] table with its code and name");
  const auto* code = language->get_as<std::string>("code");
  const auto* name = language->get_as<std::string>("name");
  if (!code || code->get().empty() || !name || name->get().empty())
    return fail(TomlFile::LineOf(*language), "[language] needs code = \"..\" and name = \"..\"");
  // Copied before the erase below, which destroys the table that `code` and `name` point into. The
  // erase keeps "language.code" and "language.name" out of the texts.
  catalogue.code = code->get();
  catalogue.name = name->get();
  root.erase(LANGUAGE_TABLE);

  Reader reader{path, error, catalogue.texts};
  if (!reader.Read(root, "")) return std::nullopt;
  return catalogue;
}

const std::string* MessageCatalogue::Find(std::string_view key) const {
  const auto found = texts.find(key);
  return found == texts.end() ? nullptr : &found->second;
}

std::vector<std::string> MessageCatalogue::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(texts.size());
  for (const auto& [key, value] : texts) keys.push_back(key);
  return keys;
}

bool MessageCatalogue::IsPlural(std::string_view key) const {
  // Only the "other" form is looked for, since it is the one Format falls back to.
  return Find(std::string(key) + "." + std::string(OTHER)) != nullptr;
}

std::optional<std::string> MessageCatalogue::Format(std::string_view key,
                                                    const MessageArgs& args) const {
  const std::string* text = Find(key);
  // A text stored under the key itself comes first; plural forms are tried only without one.
  if (!text && IsPlural(key)) {
    const std::string* count = FindArg(args, "count");
    // The count is compared as a string: "1" picks `one`, while "01", "1.0" or no count at all
    // pick `other`.
    const bool one = count && *count == "1";
    text = Find(std::string(key) + "." + std::string(one ? ONE : OTHER));
  }
  if (!text) return std::nullopt;
  return Fill(*text, args);
}

std::string MessageCatalogue::Fill(std::string_view text, const MessageArgs& args) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Doubled braces are handled before placeholders, so "{{n}}" gives "{n}" and "{{{n}}}" with n
    // = 5 gives "{5}".
    if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      const std::size_t close = text.find('}', i);
      if (close != std::string_view::npos) {
        const std::string_view name = text.substr(i + 1, close - i - 1);
        if (const std::string* value = FindArg(args, name)) {
          out += *value;
          // Moving past the closing brace means an inserted value is never scanned, so braces
          // inside it come out as they are.
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

std::vector<std::string> MessageCatalogue::Placeholders(std::string_view text) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((text[i] == '{' || text[i] == '}') && i + 1 < text.size() && text[i + 1] == text[i]) {
      ++i;
      continue;
    }
    if (text[i] != '{') continue;
    const std::size_t close = text.find('}', i);
    if (close == std::string_view::npos) break;
    // A name used twice is listed twice. The names are copies and may outlive `text`.
    names.emplace_back(text.substr(i + 1, close - i - 1));
    i = close;
  }
  return names;
}

}  // namespace Engine
