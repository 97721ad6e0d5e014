/*
 * Holds the constant table of ground kinds and answers every movement question from it. Of uses
 * the kind's number as the row index, so a row out of order must fail to compile. Enterable and
 * FallsThrough share one test of solidity; only Enterable goes on to look at the direction.
 */
#include "game/rules/CellKinds.h"

#include <array>

namespace Game::Rules {

namespace {

using Traits = CellKinds::Traits;
using SolidFor = CellKinds::SolidFor;

// Rows in the order of CellKind: {kind, glyph, name, solid, goal, vanishes, pass direction}.
constexpr std::array<Traits, 6> KINDS = {{
    {CellKind::Empty, '.', "empty", SolidFor::Nobody, true, false, 0},
    {CellKind::Wall, '#', "wall", SolidFor::Everyone, false, false, 0},
    {CellKind::OneWayLeft, '<', "one-way left", SolidFor::Nobody, false, false, -1},
    {CellKind::OneWayRight, '>', "one-way right", SolidFor::Nobody, false, false, 1},
    {CellKind::Crumble, 'X', "crumbling floor", SolidFor::Everyone, false, true, 0},
    {CellKind::CloneGate, 'B', "clone gate", SolidFor::AllButClones, false, false, 0},
}};

constexpr bool InOrder() {
  for (std::size_t i = 0; i < KINDS.size(); ++i)
    if (static_cast<std::size_t>(KINDS[i].Kind) != i) return false;
  return true;
}
static_assert(InOrder(), "the table is indexed by the kind");

bool Stops(SolidFor solid, int entry) {
  switch (solid) {
    case SolidFor::Nobody:
      return false;
    case SolidFor::Everyone:
      return true;
    case SolidFor::AllButClones:
      return entry == 0;
  }
  // Reached only by a value outside the enum, which then counts as solid.
  return true;
}

}  // namespace

std::span<const Traits> CellKinds::All() {
  return KINDS;
}

const Traits& CellKinds::Of(CellKind kind) {
  // The index is not checked: a new kind needs its row, and the array its larger size, before it
  // is looked up.
  return KINDS[static_cast<std::size_t>(kind)];
}

std::optional<CellKind> CellKinds::ByGlyph(char glyph) {
  for (const Traits& traits : KINDS)
    if (traits.Glyph == glyph) return traits.Kind;
  return std::nullopt;
}

bool CellKinds::Enterable(CellKind kind, int direction, int entry) {
  const Traits& traits = Of(kind);
  if (Stops(traits.Solid, entry)) return false;
  // OneWayLeft holds -1, so a step of -1 enters and +1 is refused; Empty holds 0 and takes both.
  return traits.PassDirection == 0 || traits.PassDirection == direction;
}

bool CellKinds::FallsThrough(CellKind kind, int entry) {
  return !Stops(Of(kind).Solid, entry);
}

}  // namespace Game::Rules
