#pragma once
#include "engine/core/Math.h"

namespace Game::Stage {

/// How each world looks and sounds: its music and the tints over its ground and its sky. The
/// first world is the art as drawn; a later world past the table looks like the last one.
struct WorldLook {
  /// The track played on its stages; null: the first world's rotation of stage tracks.
  const char* Music = nullptr;
  /// Multiplies every ground sprite (walls, crumbling floors, gates, one-way cells) and the sky.
  Engine::Color Terrain = Engine::Color::White();
  Engine::Color Sky = Engine::Color::White();

  /// The look of world `world` (0-based).
  static const WorldLook& Of(int world);
};

}  // namespace Game::Stage
