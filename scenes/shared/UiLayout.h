#pragma once
#include "engine/core/Math.h"

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace Scenes {

/// The two rectangle placements every screen's scene data is built from.
class UiLayout {
 public:
  /// A rect anchored at `anchor` of its parent (0..1 each way, y up), its pivot `position` layout
  /// units from that anchor, `size` layout units large.
  static Engine::RectTransform& Element(Engine::SceneObject& object, Engine::Vector2 anchor,
                                        Engine::Vector2 position, Engine::Vector2 size);
  /// A rect that fills its parent.
  static Engine::RectTransform& Stretch(Engine::SceneObject& object);
};

}  // namespace Scenes
