#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace Thanks::UI {

/// Paper bits drifting down over the ending, swaying as they fall, and starting again at the top
/// once they pass the bottom. The same fall on every run: the bits' paths come from their index.
class Confetti : public Engine::Component {
 public:
  /// Fall speed range and sway, in layout units (per second).
  static constexpr float FALL_MIN = 180.0f;
  static constexpr float FALL_MAX = 320.0f;
  static constexpr float SWAY = 40.0f;
  /// The band the bits fall through: from a little above the top to the bottom of the layout.
  static constexpr float TOP = 1960.0f;
  static constexpr float BOTTOM = -40.0f;

  /// Adds one bit (positioned from the canvas's bottom-left corner).
  void Add(Engine::RectTransform& bit);
  std::size_t Count() const { return bits.size(); }

 protected:
  void Update(float deltaTime) override;

 private:
  struct Bit {
    Engine::Ref<Engine::RectTransform> rect;
    float x = 0.0f;
    float y = 0.0f;
    float speed = 0.0f;
    float phase = 0.0f;
  };
  std::vector<Bit> bits;
  float clock = 0.0f;
};

}  // namespace Thanks::UI
