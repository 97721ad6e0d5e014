/*
 * Builds the editor's cell palette from the rules' cell kinds and looks entries up by glyph. The
 * list is made on first use and kept for the rest of the program, so the span and pointers given
 * out stay valid. An index is a position in the order that Kinds returns.
 */
#include "game/editor/CellPalette.h"

#include <string>
#include <vector>

#include "game/rules/CellKinds.h"

namespace Game::Editor {

namespace {

using Rules::CellKind;
using Rules::CellKinds;

// Sprites whose name is not the kind's own (spaces and dashes as underscores).
struct SpriteName {
  CellKind Kind;
  std::string_view Sprite;
};
constexpr SpriteName SPRITE_NAMES[] = {{CellKind::Wall, "wall_top_0"}, {CellKind::Empty, ""}};

constexpr std::string_view GOAL_SPRITE = "goal";
constexpr std::string_view START_SPRITE = "blob_owner_idle";

// Owns the built sprite names, which the palette entries only view, so it has to live as long as
// the palette.
struct Names {
  std::vector<std::string> labels;
  std::vector<std::string> sprites;
};

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// An entry in SPRITE_NAMES wins; otherwise a name such as "a-b c" gives "a_b_c".
std::string SpriteOf(const CellKinds::Traits& traits) {
  for (const SpriteName& named : SPRITE_NAMES)
    if (named.Kind == traits.Kind) return std::string(named.Sprite);
  std::string sprite(traits.Name);
  for (char& c : sprite)
    if (c == ' ' || c == '-') c = '_';
  return sprite;
}

// The table's kinds in its order, the start and goal marks (which stand on empty ground) after
// the first two, so the palette reads wall, empty, start, goal, start on goal, then the rest.
const std::vector<CellPalette::Kind>& Palette() {
  static const std::vector<CellPalette::Kind> palette = [] {
    static Names names;
    std::vector<const CellKinds::Traits*> ground;
    // Wall goes to the front and the others keep their order: A, Wall, B becomes Wall, A, B.
    for (const CellKinds::Traits& traits : CellKinds::All())
      if (traits.Kind == CellKind::Wall)
        ground.insert(ground.begin(), &traits);
      else
        ground.push_back(&traits);
    names.labels.reserve(ground.size());
    names.sprites.reserve(ground.size());
    for (const CellKinds::Traits* traits : ground) {
      names.labels.push_back(Upper(traits->Name));
      names.sprites.push_back(SpriteOf(*traits));
    }
    // Entries are made only after both name lists are full, since a growing vector could move the
    // strings they view.
    std::vector<CellPalette::Kind> out;
    for (std::size_t i = 0; i < ground.size(); ++i) {
      out.push_back({ground[i]->Glyph, names.labels[i], names.sprites[i], false, false});
      // The marks follow Empty wherever it stands; with Wall at 0 and Empty at 1 they take indexes
      // 2, 3 and 4.
      if (ground[i]->Kind == CellKind::Empty) {
        out.push_back({'S', "START", START_SPRITE, true, false});
        out.push_back({'G', "GOAL", GOAL_SPRITE, false, true});
        out.push_back({'*', "START+GOAL", START_SPRITE, true, true});
      }
    }
    return out;
  }();
  return palette;
}

}  // namespace

std::span<const CellPalette::Kind> CellPalette::Kinds() {
  return Palette();
}

const CellPalette::Kind* CellPalette::Find(char glyph) {
  const int index = IndexOf(glyph);
  return index < 0 ? nullptr : &Palette()[static_cast<std::size_t>(index)];
}

// Scans in palette order, so the first match wins; an unknown glyph gives -1, which Find turns
// into null.
int CellPalette::IndexOf(char glyph) {
  const auto& palette = Palette();
  for (std::size_t i = 0; i < palette.size(); ++i)
    if (palette[i].Glyph == glyph) return static_cast<int>(i);
  return -1;
}

}  // namespace Game::Editor
