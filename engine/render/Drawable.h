#pragma once
#include "engine/core/Component.h"

namespace Engine {

class DrawList;

/// A component that puts quads into the world: sprites and world-space text. Every camera draws
/// every active drawable whose layer is in its culling mask, by `SortOrder` (higher on top), ties
/// in creation order.
class Drawable : public Component {
 public:
  /// Drawing order among drawables, higher on top; ties in creation order.
  int GetSortOrder() const { return sortOrder; }
  /// Changes the drawing order from the next rendered frame.
  void SetSortOrder(int order) { sortOrder = order; }
  /// 0..31; a camera draws the layers of its culling mask.
  int GetLayer() const { return layer; }
  /// Moves it to another layer, so a camera's culling mask takes or leaves it.
  void SetLayer(int value) { layer = value; }

  /// Appends this drawable's quads in world units; called by the renderer each rendered frame.
  virtual void Submit(DrawList& out) const = 0;

 private:
  int sortOrder = 0;
  int layer = 0;
};

}  // namespace Engine
