#pragma once
#include <vector>

namespace Engine {

class Camera;
class DrawList;
class World;

/// What a frame draws, decided without GL: the cameras in drawing order and, for one camera, the
/// world quads in drawing order. The GL renderer draws exactly these lists.
class RenderQueue {
 public:
  /// Active, enabled cameras by depth (lower first), ties in creation order.
  static std::vector<Camera*> Cameras(World& world);
  /// Every active, enabled drawable on a layer of the camera's culling mask, by sort order
  /// (higher on top), ties in creation order.
  static void CollectWorld(World& world, const Camera& camera, DrawList& out);
};

}  // namespace Engine
