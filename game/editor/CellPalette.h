#pragma once
#include <span>
#include <string_view>

namespace Game::Editor {

/// The kinds of cell an author can paint, in the order the editor's palette shows them: every kind
/// of ground in the rules' table of cell kinds, and the start and goal marks a map puts on empty
/// ground. The grid, the checks and the share code go through these rows.
class CellPalette {
 public:
  struct Kind {
    /// The map glyph of a stage file.
    char Glyph = '.';
    /// What the palette button says: its message is "cell.<Label>" in the catalogues.
    std::string_view Label;
    /// The sprite the grid shows for it; empty draws nothing but the cell's ground.
    std::string_view Sprite;
    /// Whether the cell holds the starting character, and whether it is a goal.
    bool IsStart = false;
    bool IsGoal = false;
  };

  static std::span<const Kind> Kinds();
  /// The row of `glyph`, or null when no kind has it.
  static const Kind* Find(char glyph);
  /// The index of `glyph` in Kinds(), or -1.
  static int IndexOf(char glyph);
  static constexpr char EMPTY = '.';
};

}  // namespace Game::Editor
