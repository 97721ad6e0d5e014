#pragma once
#include "engine/core/Component.h"

namespace Engine {

class SceneObject;

/// The root of a screen-space UI tree. Its area is the whole 1080 x 1920 layout reference, which
/// the renderer scales into the window's letterboxed 9:16 area. Canvases draw over the world in
/// `SortOrder` order (ties: creation order); within a canvas, hierarchy order (a parent before its
/// children, later siblings on top). A Canvas below another canvas's root is an ordinary element.
///
/// `Scale` enlarges the whole tree: the root's rectangle becomes 1080 x 1920 divided by it, drawn
/// that many times larger, so it still covers the screen exactly. Elements anchored to a corner or
/// an edge stay there and grow; the room between them shrinks.
class Canvas : public Component {
 public:
  /// A canvas of sort order 0.
  Canvas() { SetWantsUpdate(false); }
  /// A canvas drawn in `sortOrder` order among the others.
  explicit Canvas(int sortOrder) : SortOrder(sortOrder) { SetWantsUpdate(false); }

  /// Higher draws later (on top) and is hit first.
  int SortOrder = 0;
  /// Screen layout units per unit of the tree (1: the tree's units are the screen's).
  float Scale = 1.0f;

  /// Whether `object` carries a Canvas and no ancestor does.
  static bool IsRoot(const SceneObject& object);
  /// The root canvas above (or on) `object`, or null.
  static Canvas* RootOf(const SceneObject& object);
};

}  // namespace Engine
