#pragma once
#include <string>
#include <string_view>
#include <variant>

#include "game/editor/EditorReason.h"
#include "game/editor/StageDraft.h"

namespace Game::Editor {

/// A stage as a short text to pass on: URL-safe characters (A-Z, a-z, 0-9, '-', '_') holding a
/// version, the grid's size, the clone limit, every cell and a check value. It carries nothing
/// but the cells: no name, no path, no text of the author's, so a code from anyone is safe to
/// open. A mistyped character is caught by the check.
class ShareCode {
 public:
  static constexpr int VERSION = 1;
  /// Longer than any grid's code can be: the rest is not even looked at.
  static constexpr std::size_t MAX_LENGTH = 96;

  /// Whether a code can hold a cell of `glyph` (every kind the palette paints must be one).
  static bool Carries(char glyph);
  /// The code of a draft; empty when one of its cells has no glyph a code can carry.
  static std::string Encode(const StageDraft& draft);
  /// The draft of a code, or why it is none (not a stage code, mistyped, ...). Spaces and line
  /// breaks around it are ignored; so is a leading "s=", and a whole link ending in "#s=CODE"
  /// stands for its code.
  static std::variant<StageDraft, EditorReason> Decode(std::string_view code);
};

}  // namespace Game::Editor
