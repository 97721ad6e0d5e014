#include "game/editor/CellPalette.h"

#include <array>

namespace Game::Editor {

namespace {

// The glyphs the stage loader reads. A new kind of cell is one more row here.
constexpr std::array<CellPalette::Kind, 5> KINDS = {{
    {'#', "WALL", "wall_top_0", false, false},
    {'.', "EMPTY", "", false, false},
    {'S', "START", "blob_owner_idle", true, false},
    {'G', "GOAL", "goal", false, true},
    {'*', "START+GOAL", "blob_owner_idle", true, true},
}};

}  // namespace

std::span<const CellPalette::Kind> CellPalette::Kinds() {
  return KINDS;
}

const CellPalette::Kind* CellPalette::Find(char glyph) {
  const int index = IndexOf(glyph);
  return index < 0 ? nullptr : &KINDS[static_cast<std::size_t>(index)];
}

int CellPalette::IndexOf(char glyph) {
  for (std::size_t i = 0; i < KINDS.size(); ++i)
    if (KINDS[i].Glyph == glyph) return static_cast<int>(i);
  return -1;
}

}  // namespace Game::Editor
