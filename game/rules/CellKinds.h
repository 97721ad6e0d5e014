#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "game/rules/CellKind.h"

namespace Game::Rules {

/// One table of the kinds of ground, read by the board, the stage loader, the dump, the tools and
/// the scene: a new kind is one row here, its rule in Board and a presenter.
class CellKinds {
 public:
  /// Whom a kind of ground stops.
  enum class SolidFor : std::uint8_t {
    Nobody,
    Everyone,
    /// The stage's own character is stopped, its clones pass.
    AllButClones,
  };

  struct Traits {
    CellKind Kind = CellKind::Empty;
    /// Its letter in a stage map and in a dump of the grid.
    char Glyph = '.';
    std::string_view Name;
    SolidFor Solid = SolidFor::Nobody;
    /// The start and the goals may be marked on it ('S', 'G', '*' stand on this kind).
    bool Goal = false;
    /// Goes away once a character has stood on it and left (its cell state turns "gone").
    bool VanishesAfterStand = false;
    /// 0: entered from either side; -1 only by a move to the left; +1 only to the right. A
    /// one-way cell is solid for a sideways move the other way and never for a fall.
    std::int8_t PassDirection = 0;
  };

  /// Every kind, in the order of CellKind.
  static std::span<const Traits> All();
  static const Traits& Of(CellKind kind);
  /// The kind written as `glyph` in a map, if any (the start and goal marks are not kinds).
  static std::optional<CellKind> ByGlyph(char glyph);
  /// Whether a character of `entry` (0 is the stage's own, later ones clones) moving sideways by
  /// `direction` may enter ground of `kind`.
  static bool Enterable(CellKind kind, int direction, int entry);
  /// Whether a falling character passes through ground of `kind`.
  static bool FallsThrough(CellKind kind, int entry);
};

}  // namespace Game::Rules
