#pragma once
#include "engine/core/Math.h"
#include "game/stage/StageData.h"

namespace Game::Stage {

/// How a stage is framed on a portrait phone screen, for choosing `camera_offset` and
/// `camera_size_offset`. The game screen's camera is assumed to stand at HOME_X, HOME_Y with
/// orthographic size HOME_SIZE; the stage must then fit into the band of the screen between the
/// on-screen pad (bottom) and the HUD (top), with every cell a character can reach visible.
class CameraFraming {
 public:
  static constexpr float HOME_X = 0.0f;
  static constexpr float HOME_Y = 0.0f;
  static constexpr float HOME_SIZE = 6.0f;
  /// Width over height of the screen (9:16 portrait).
  static constexpr float ASPECT = 9.0f / 16.0f;
  /// The stage band as fractions of the screen height from the bottom.
  static constexpr float BAND_BOTTOM = 0.28f;
  static constexpr float BAND_TOP = 0.88f;
  /// Free space kept around the stage inside the band, in world units.
  static constexpr float MARGIN_X = 0.25f;
  static constexpr float MARGIN_Y = 0.5f;
  /// Smallest orthographic size used, so that tiny stages are not blown up.
  static constexpr float MIN_SIZE = 4.5f;

  struct Box {
    float Left = 0.0f;
    float Right = 0.0f;
    float Bottom = 0.0f;
    float Top = 0.0f;
  };

  struct Framing {
    Engine::Vector2 Offset;
    float SizeOffset = 0.0f;
  };

  /// World box of the stage's cells and of every cell a character reaches (`highestRow` is the
  /// highest stage row reached; rows above the stage count too).
  static Box ContentBox(const StageData& data, int highestRow);
  /// The band of the screen that the stage gets under `framing`.
  static Box Band(const Framing& framing);
  /// The smallest framing, in quarter units, that fits the content into the band.
  static Framing Suggest(const StageData& data, int highestRow);
  /// Whether `framing` keeps the content and its margins inside the band.
  static bool Fits(const StageData& data, int highestRow, const Framing& framing);
};

}  // namespace Game::Stage
