/*
 * Turns a TOML sheet of character-drawn sprites into pictures. The text is parsed into a TOML
 * tree, then the scale and the palette are read, and then the sprites, whose frames are split into
 * rows and looked up in the palette one character at a time. The palette is the state the steps
 * share, so it must be complete before the first frame is read. The first problem found ends the
 * work and is returned with the line it belongs to; an empty result means success.
 */
#include "engine/assets/SpriteSheetLoader.h"

#include <toml++/toml.h>

#include <cmath>
#include <cstdint>
#include <map>

#include "engine/assets/TomlFile.h"
#include "engine/text/Utf8.h"

namespace Engine {

namespace {

// Past these a sprite's size in world units stops being a finite, drawable number.
// Anything below makes one pixel cover more than the screen; a tiny value would become 0 as a
// float and draw nothing at all.
constexpr double MIN_PIXELS_PER_UNIT = 0.125;
constexpr double MAX_PIXELS_PER_UNIT = 4096.0;
constexpr double MAX_PIVOT = 64.0;

// Colours are packed as 0xRRGGBBAA, so the low byte is the alpha and 0 there means fully
// transparent.
constexpr std::uint32_t TRANSPARENT = 0x00000000u;

// TOML drops the newline right after the opening quotes of a multi-line string, so the first
// row of such a frame stands one line below the string's start.
int FirstRowLine(std::string_view text, const toml::source_region& where) {
  // Finds where the node's line starts in the text, since the parser gives a line and column but
  // no offset. If the text runs out of lines first, the parser's own line is the answer.
  std::size_t lineStart = 0;
  for (std::uint32_t line = 1; line < where.begin.line; ++line) {
    lineStart = text.find('\n', lineStart);
    if (lineStart == std::string_view::npos) return static_cast<int>(where.begin.line);
    ++lineStart;
  }
  const int begin = static_cast<int>(where.begin.line);
  // Columns count from 1, so one is taken off to get an offset.
  const std::size_t quotes = lineStart + where.begin.column - 1;
  if (quotes + 3 > text.size()) return begin;
  const std::string_view opening = text.substr(quotes, 3);
  if (opening != "\"\"\"" && opening != "'''") return begin;
  std::size_t after = quotes + 3;
  if (after < text.size() && text[after] == '\r') ++after;
  return (after < text.size() && text[after] == '\n') ? begin + 1 : begin;
}

// Takes "#RRGGBB" or "#RRGGBBAA" in either letter case, and gives nothing for any other length or
// a character that is not a hex digit. Eight digits fill the 32 bits exactly, so no digit is
// shifted out.
std::optional<std::uint32_t> ParseColour(std::string_view s) {
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  std::uint32_t value = 0;
  for (char c : s.substr(1)) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  // Six digits leave the alpha unsaid, so it becomes opaque: "#1a2b3c" gives 0x1a2b3cff.
  return s.size() == 7 ? (value << 8) | 0xffu : value;
}

// The '\r' is taken off the back because a CRLF file may leave one at the end of a row, where it
// would count as a pixel and make the row too wide.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A tab inside a row survives `Trim`, which works on the ends, and would be invisible in an error
// message, so it is written as an escape.
std::string Printable(char32_t c) {
  if (c == '\t') return "'\\t'";
  return "'" + Utf8::Encode(c) + "'";
}

// Parses one sheet. It keeps views of the text and the path, not copies, so both must outlive it.
class SheetParser {
 public:
  SheetParser(std::string_view text, std::string_view path) : text(text), path(path) {}

  // A TOML syntax error leaves `out` as it was. A later error leaves it with the sprites finished
  // before the bad one, so the result counts only when no error is returned.
  std::optional<AssetError> Run(SpriteSheet& out) {
    toml::table root;
    if (auto error = TomlFile::Parse(text, path, root)) return error;
    out.Path = std::string(path);
    out.Sprites.clear();

    // Settled in a pass over the whole root before any sprite copies it, so the key's place in the
    // file does not matter. The same pass refuses unknown keys.
    float pixelsPerUnit = 16.0f;
    for (const auto& [key, node] : root) {
      const std::string_view k = key.str();
      if (k == "pixels_per_unit") {
        const auto value = node.value<double>();
        // Written so that nan fails too.
        if (!value || !(*value >= MIN_PIXELS_PER_UNIT && *value <= MAX_PIXELS_PER_UNIT))
          return Error(TomlFile::LineOf(node),
                       "pixels_per_unit must be a number from 0.125 to " +
                           std::to_string(static_cast<int>(MAX_PIXELS_PER_UNIT)));
        pixelsPerUnit = static_cast<float>(*value);
      } else if (k != "palette" && k != "sprites") {
        return Error(TomlFile::LineOf(node), "unknown key '" + std::string(k) + "'");
      }
    }
    if (const toml::node* palette = root.get("palette")) {
      if (auto error = ReadPalette(*palette)) return error;
    }
    const toml::node* sprites = root.get("sprites");
    // A sheet without sprites is valid and gives an empty list.
    if (!sprites) return std::nullopt;
    const toml::table* table = sprites->as_table();
    if (!table)
      return Error(TomlFile::LineOf(*sprites), "sprites must be a table of [sprites.NAME] tables");
    for (const auto& [name, node] : *table) {
      SheetSprite sprite;
      sprite.Name = std::string(name.str());
      sprite.PixelsPerUnit = pixelsPerUnit;
      // Kept so that a missing `frames` key, which has no node of its own, can still be reported
      // at the sprite's line.
      sprite.Line = TomlFile::LineOf(node);
      if (auto error = ReadSprite(node, sprite)) return error;
      out.Sprites.push_back(std::move(sprite));
    }
    return std::nullopt;
  }

 private:
  AssetError Error(int line, std::string reason) const {
    return AssetError{std::string(path), line, std::move(reason)};
  }

  std::optional<AssetError> ReadPalette(const toml::node& node) {
    const toml::table* table = node.as_table();
    if (!table) return Error(TomlFile::LineOf(node), "palette must be a table");
    for (const auto& [key, value] : *table) {
      // Counted in decoded characters, not bytes, so a letter that takes two bytes in UTF-8 is
      // still one key.
      const auto chars = Utf8::Decode(key.str());
      if (chars.size() != 1)
        return Error(TomlFile::LineOf(value),
                     "palette key '" + std::string(key.str()) + "' must be exactly one character");
      // `ReadFrame` handles '.' before it looks at the palette, so a colour given here would never
      // be used.
      if (chars[0] == '.')
        return Error(TomlFile::LineOf(value), "palette key '.' is reserved for transparent");
      // `Trim` strips blanks from the ends of a row, so a blank that stood for a pixel would
      // vanish there and change the row's width.
      if (chars[0] == ' ' || chars[0] == '\t')
        return Error(TomlFile::LineOf(value), "palette key must not be blank");
      const auto* s = value.as_string();
      const auto colour = s ? ParseColour(s->get()) : std::nullopt;
      if (!colour)
        return Error(TomlFile::LineOf(value), "bad colour for palette key '" +
                                                  std::string(key.str()) +
                                                  "' (want \"#RRGGBB\" or \"#RRGGBBAA\")");
      palette[chars[0]] = *colour;
    }
    return std::nullopt;
  }

  std::optional<AssetError> ReadSprite(const toml::node& node, SheetSprite& sprite) {
    const toml::table* table = node.as_table();
    const std::string who = "sprite '" + sprite.Name + "'";
    if (!table) return Error(TomlFile::LineOf(node), who + " must be a table");
    // Unknown keys are refused before any value is read, so a misspelt optional key such as
    // `pivot` is an error and does not silently leave the default.
    for (const auto& [key, value] : *table) {
      const std::string_view k = key.str();
      if (k != "pivot" && k != "border" && k != "frames")
        return Error(TomlFile::LineOf(value), who + ": unknown key '" + std::string(k) + "'");
    }
    if (const toml::node* pivot = table->get("pivot")) {
      const toml::array* a = pivot->as_array();
      // TOML can spell inf and nan as numbers, hence the finite test beside the range test. Whole
      // numbers are accepted as well as fractions.
      if (!a || a->size() != 2 || !(*a)[0].is_number() || !(*a)[1].is_number() ||
          !std::isfinite((*a)[0].value<double>().value_or(0.0)) ||
          !std::isfinite((*a)[1].value<double>().value_or(0.0)) ||
          std::fabs((*a)[0].value<double>().value_or(0.0)) > MAX_PIVOT ||
          std::fabs((*a)[1].value<double>().value_or(0.0)) > MAX_PIVOT)
        return Error(TomlFile::LineOf(*pivot), who + ": pivot must be [x, y] numbers from -" +
                                                   std::to_string(static_cast<int>(MAX_PIVOT)) +
                                                   " to " +
                                                   std::to_string(static_cast<int>(MAX_PIVOT)));
      sprite.Pivot = {static_cast<float>((*a)[0].value<double>().value_or(0.5)),
                      static_cast<float>((*a)[1].value<double>().value_or(0.5))};
    }
    const toml::node* frames = table->get("frames");
    if (!frames) return Error(sprite.Line, who + ": missing frames");
    const toml::array* list = frames->as_array();
    if (!list)
      return Error(TomlFile::LineOf(*frames), who + ": frames must be an array of strings");
    if (list->empty())
      return Error(TomlFile::LineOf(*frames), who + ": missing frame (frames is empty)");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const toml::node& frameNode = (*list)[i];
      PixelImage image;
      if (auto error = ReadFrame(frameNode, who + " frame " + std::to_string(i), image))
        return error;
      // The frames must share one size; the first sets it and the others are held to it.
      if (!sprite.Frames.empty() &&
          (image.Width != sprite.Frames[0].Width || image.Height != sprite.Frames[0].Height)) {
        return Error(TomlFile::LineOf(frameNode),
                     who + " frame " + std::to_string(i) + " is " + std::to_string(image.Width) +
                         "x" + std::to_string(image.Height) + " but frame 0 is " +
                         std::to_string(sprite.Frames[0].Width) + "x" +
                         std::to_string(sprite.Frames[0].Height));
      }
      sprite.Frames.push_back(std::move(image));
    }
    // Read after the frames because the sides are checked against the size of frame 0, which
    // exists by now: an empty list was refused above.
    if (const toml::node* border = table->get("border")) {
      const toml::array* a = border->as_array();
      bool ok = a && a->size() == 4;
      std::int64_t sides[4] = {};
      for (std::size_t i = 0; ok && i < 4; ++i) {
        const auto v = (*a)[i].value<std::int64_t>();
        // `is_integer` looks at how the value is written, so 2.0 is refused although it is whole.
        // The loop stops at the first bad side.
        ok = (*a)[i].is_integer() && v && *v >= 0;
        if (ok) sides[i] = *v;
      }
      if (!ok)
        return Error(TomlFile::LineOf(*border),
                     who + ": border must be [left, bottom, right, top] whole pixels >= 0");
      // Summed wide: sides near the largest integer must not wrap round to a small border.
      const PixelImage& f = sprite.Frames[0];
      // Each second side is compared with what the first leaves over, so nothing is added up. In a
      // frame 16 wide, left 10 leaves 6: right 6 fits and right 7 is refused. The first test of
      // each pair also keeps that remainder from going below zero.
      if (sides[0] > f.Width || sides[2] > f.Width - sides[0] || sides[1] > f.Height ||
          sides[3] > f.Height - sides[1])
        return Error(TomlFile::LineOf(*border), who + ": border is larger than the frame");
      for (std::size_t i = 0; i < 4; ++i) sprite.Border[i] = static_cast<int>(sides[i]);
    }
    return std::nullopt;
  }

  std::optional<AssetError> ReadFrame(const toml::node& node, const std::string& who,
                                      PixelImage& out) {
    const auto* s = node.as_string();
    if (!s) return Error(TomlFile::LineOf(node), who + " must be a string");
    const int firstLine = FirstRowLine(text, node.source());
    // Each row keeps its line in the file, so a bad row is reported where it stands and not at the
    // start of the string.
    std::vector<std::pair<std::string_view, int>> rows;
    std::string_view rest = s->get();
    int line = firstLine;
    while (true) {
      // Without a further newline `nl` is npos and `substr` takes all that is left. "ab\ncd\n"
      // gives "ab", "cd" and an empty last row, which is dropped below.
      const std::size_t nl = rest.find('\n');
      rows.emplace_back(Trim(rest.substr(0, nl)), line);
      if (nl == std::string_view::npos) break;
      rest.remove_prefix(nl + 1);
      ++line;
    }
    while (!rows.empty() && rows.back().first.empty()) rows.pop_back();
    // Leading blank rows are skipped by index and stay in the list, so `rows[start + y]` is the
    // source of picture row y.
    std::size_t start = 0;
    while (start < rows.size() && rows[start].first.empty()) ++start;
    if (start == rows.size())
      return Error(TomlFile::LineOf(node), who + " is empty (missing frame)");

    std::vector<std::vector<char32_t>> decoded;
    for (std::size_t r = start; r < rows.size(); ++r) {
      decoded.push_back(Utf8::Decode(rows[r].first));
      // Widths are compared in characters after trimming. A blank row between two drawn ones has
      // width 0 and is therefore reported as ragged.
      if (decoded.back().size() != decoded.front().size())
        return Error(rows[r].second, who + ": ragged rows (row " + std::to_string(r - start) +
                                         " is " + std::to_string(decoded.back().size()) +
                                         " wide, row 0 is " +
                                         std::to_string(decoded.front().size()) + ")");
    }
    // At least one row that is not blank is left here, and all rows have the same width, so the
    // picture is never empty and the lookups below stay in range.
    out = PixelImage(static_cast<int>(decoded.front().size()), static_cast<int>(decoded.size()));
    for (int y = 0; y < out.Height; ++y) {
      for (int x = 0; x < out.Width; ++x) {
        const char32_t c = decoded[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        if (c == '.') {
          out.SetRgba(x, y, TRANSPARENT);
          continue;
        }
        // The column in the error counts from 1 within the trimmed row, so indentation in the file
        // is not included.
        auto it = palette.find(c);
        if (it == palette.end())
          return Error(rows[start + static_cast<std::size_t>(y)].second,
                       who + ": unknown palette key " + Printable(c) + " at column " +
                           std::to_string(x + 1));
        out.SetRgba(x, y, it->second);
      }
    }
    return std::nullopt;
  }

  std::string_view text;
  std::string_view path;
  std::map<char32_t, std::uint32_t> palette;
};

}  // namespace

// A new parser for each call, so no palette entry carries over from one sheet to the next.
std::optional<AssetError> SpriteSheetLoader::Parse(std::string_view text, std::string_view path,
                                                   SpriteSheet& out) {
  return SheetParser(text, path).Run(out);
}

std::optional<AssetError> SpriteSheetLoader::LoadFile(const std::filesystem::path& path,
                                                      SpriteSheet& out) {
  std::string text;
  if (auto error = TomlFile::Read(path, text)) return error;
  // The temporary string lives until `Parse` returns, and the sheet and any error hold their own
  // copies of it.
  return Parse(text, path.string(), out);
}

}  // namespace Engine
