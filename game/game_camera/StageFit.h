#pragma once
#include "engine/core/Math.h"

namespace Game::Stage {
struct StageData;
}

namespace Game::GameCamera {

/// Where the camera must stand for a board to show whole between the bands the HUD keeps at the
/// top and the pad at the bottom of the screen. A framing that already shows it is kept as
/// authored; otherwise the camera moves as little as it can, and zooms out only when the board
/// is taller or wider than the room left.
class StageFit {
 public:
  /// A rectangle in world units, y up.
  struct Box {
    Engine::Vector2 Min;
    Engine::Vector2 Max;
  };
  /// The camera's centre and orthographic size.
  struct Framing {
    Engine::Vector2 Center;
    float Size = 0.0f;
  };

  /// The smallest box holding both (an empty one adds nothing).
  static Box Union(Box a, Box b);
  /// The cells of `data` in the world (empty for a stage without cells).
  static Box Board(const Stage::StageData& data);
  /// `authored` moved (and zoomed out) as little as needed for `board` to lie inside the view,
  /// below `reservedTop` and above `reservedBottom` layout units (of the 1920-tall screen).
  static Framing Fit(Framing authored, Box board, float reservedTop, float reservedBottom);
};

}  // namespace Game::GameCamera
