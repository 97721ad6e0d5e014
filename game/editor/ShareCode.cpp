/*
 * Packs a draft into bytes, writes them six bits to a character, and reads such text back. The
 * bytes are a version, a size byte, the clone limit, the cells two to a byte, and a 16-bit check
 * over everything before it. Decode tests each layer before it reads the next: the check comes
 * ahead of the version and the size, so damaged text is reported as mistyped and not as another
 * version or a bad size.
 */
#include "game/editor/ShareCode.h"

#include <cstdint>
#include <vector>

namespace Game::Editor {

namespace {

constexpr std::string_view ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Each cell is its place in this list, four bits. Codes already handed out must keep meaning the
// same stage: new kinds of cell go at the end, nothing is ever reordered.
constexpr std::string_view CODE_GLYPHS = "#.SG*<>XB";
constexpr std::size_t HEADER_BYTES = 3;
constexpr std::size_t CHECK_BYTES = 2;

// CRC-16/CCITT: every single changed character, and every swap of two, changes it.
std::uint16_t Check(const std::vector<std::uint8_t>& bytes, std::size_t count) {
  std::uint16_t crc = 0xFFFF;
  for (std::size_t i = 0; i < count; ++i) {
    crc ^= static_cast<std::uint16_t>(bytes[i] << 8);
    for (int bit = 0; bit < 8; ++bit)
      crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
  }
  return crc;
}

std::string ToText(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (const std::uint8_t byte : bytes) {
    buffer = (buffer << 8) | byte;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += ALPHABET[(buffer >> bits) & 0x3F];
    }
  }
  // Leftover bits are padded with zeros on the right: 5 bytes are 40 bits, which make 6 full
  // characters and a seventh for the last 4 bits.
  if (bits > 0) out += ALPHABET[(buffer << (6 - bits)) & 0x3F];
  return out;
}

std::optional<std::vector<std::uint8_t>> FromText(std::string_view text) {
  std::vector<std::uint8_t> out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (const char c : text) {
    const std::size_t value = ALPHABET.find(c);
    if (value == std::string_view::npos) return std::nullopt;
    // At most 6 unread bits wait here before a new character adds 6 more, so the 24-bit mask drops
    // only bits already written out.
    buffer = ((buffer << 6) | static_cast<std::uint32_t>(value)) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
    }
  }
  return out;
}

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // A whole link pasted in: its fragment is the code.
  if (const std::size_t link = text.rfind("#s="); link != std::string_view::npos)
    text.remove_prefix(link + 1);
  // A link was cut just after its '#', so this one test strips the "s=" of a link and of a bare
  // fragment alike.
  if (text.starts_with("s=")) text.remove_prefix(2);
  return text;
}

}  // namespace

bool ShareCode::Carries(char glyph) {
  return CODE_GLYPHS.find(glyph) != std::string_view::npos;
}

std::string ShareCode::Encode(const StageDraft& draft) {
  // Each side is stored less one to fit four bits: 9 columns and 10 rows give 8 << 4 | 9, which is
  // 0x89.
  std::vector<std::uint8_t> bytes = {
      static_cast<std::uint8_t>(VERSION),
      static_cast<std::uint8_t>(((draft.Columns() - 1) << 4) | (draft.Rows() - 1)),
      static_cast<std::uint8_t>(draft.CloneLimit())};
  int nibbles = 0;
  for (int row = 0; row < draft.Rows(); ++row)
    for (int column = 0; column < draft.Columns(); ++column) {
      const std::size_t kind = CODE_GLYPHS.find(draft.At(column, row));
      if (kind == std::string_view::npos) return {};
      // The first cell of a pair opens a byte with its high four bits and the second fills the low
      // ones. With an odd number of cells the last low bits stay zero.
      if (nibbles % 2 == 0)
        bytes.push_back(static_cast<std::uint8_t>(kind << 4));
      else
        bytes.back() = static_cast<std::uint8_t>(bytes.back() | kind);
      ++nibbles;
    }
  const std::uint16_t check = Check(bytes, bytes.size());
  bytes.push_back(static_cast<std::uint8_t>(check >> 8));
  bytes.push_back(static_cast<std::uint8_t>(check & 0xFF));
  return ToText(bytes);
}

std::variant<StageDraft, EditorReason> ShareCode::Decode(std::string_view code) {
  using Code = EditorReason::Code;
  code = Trim(code);
  if (code.empty()) return EditorReason{Code::CodeEmpty};
  if (code.size() > MAX_LENGTH) return EditorReason{Code::CodeTooLong};
  const std::optional<std::vector<std::uint8_t>> decoded = FromText(code);
  // Five bytes are the least that hold a header and a check, so the subtraction below cannot wrap
  // and bytes 0 to 2 exist.
  if (!decoded || decoded->size() < HEADER_BYTES + CHECK_BYTES) return EditorReason{Code::NotACode};
  const std::vector<std::uint8_t>& bytes = *decoded;
  const std::size_t body = bytes.size() - CHECK_BYTES;
  const std::uint16_t check = static_cast<std::uint16_t>((bytes[body] << 8) | bytes[body + 1]);
  if (Check(bytes, body) != check) return EditorReason{Code::CodeMistyped};
  if (bytes[0] != VERSION) return EditorReason{Code::CodeFromAnotherVersion};
  const int columns = (bytes[1] >> 4) + 1;
  const int rows = (bytes[1] & 0x0F) + 1;
  const int cloneLimit = bytes[2];
  // Testing the upper bounds here keeps an oversized grid from being reported as too small, which
  // is what a refusal by FromRows turns into.
  if (columns > StageDraft::MAX_COLUMNS || rows > StageDraft::MAX_ROWS ||
      cloneLimit > StageDraft::MAX_CLONE_LIMIT)
    return EditorReason{Code::CodeTooLarge};
  const std::size_t cells = static_cast<std::size_t>(columns * rows);
  // The size fixes the exact length, rounded up for an odd cell: 3 by 3 needs 5 cell bytes, so a
  // body of 8. Without this test the loop below could read past the cells.
  if (body != HEADER_BYTES + (cells + 1) / 2) return EditorReason{Code::NotACode};
  std::vector<std::string> map(static_cast<std::size_t>(rows), std::string());
  for (std::size_t i = 0; i < cells; ++i) {
    const std::uint8_t pair = bytes[HEADER_BYTES + i / 2];
    const std::size_t kind = i % 2 == 0 ? pair >> 4 : pair & 0x0F;
    if (kind >= CODE_GLYPHS.size()) return EditorReason{Code::NotACode};
    map[i / static_cast<std::size_t>(columns)] += CODE_GLYPHS[kind];
  }
  std::optional<StageDraft> draft = StageDraft::FromRows(map, cloneLimit);
  if (!draft) return EditorReason{Code::CodeTooSmall};
  return std::move(*draft);
}

}  // namespace Game::Editor
