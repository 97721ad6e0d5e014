#pragma once
#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace Select::UI {

/// Lays out every child of its container in a grid of equal cells, row by row from the top-left
/// corner, with as many columns as fit at `minCellWidth`, and sets the container's height to the
/// full rows (plus `paddingBottom`) so that a scroll area around it reaches them. All sizes are
/// layout units. It re-lays the grid whenever the container's width changes and, with
/// `autoLayout`, whenever its number of children changes (both watched once a frame).
class GridLayouter : public Engine::Component {
 public:
  GridLayouter() { SetWantsUpdate(false); }

  /// The anchor of every child: the container's top-left corner.
  static constexpr Engine::Vector2 ANCHOR_POS{0.0f, 1.0f};

  // Scene data.
  float minCellWidth = 200.0f;
  /// Cell height over cell width.
  float cellAspect = 1.0f;
  /// Horizontal and vertical gap per cell slot.
  Engine::Vector2 spacing{0.0f, 0.0f};
  /// Extra height below the counted rows; a partly filled last row is not counted.
  float paddingBottom = 0.0f;
  bool autoLayout = false;
  /// The width to fill; follows the container's width once the component has started.
  float areaWidth = 0.0f;

  /// Places every child (inactive ones too) and sets the container's height. Does nothing while
  /// `areaWidth` is not positive, or narrower than one cell slot (minCellWidth + spacing.x).
  void Layout();

  std::int32_t CellCol() const { return cellCol; }
  float CellWidth() const { return cellWidth; }
  float CellHeight() const { return cellHeight; }

 protected:
  void OnStarted() override;

 private:
  Engine::RectTransform* GetRectTransform(Engine::SceneObject& child);
  void SetSize(std::int32_t row);

  Engine::Ref<Engine::RectTransform> rectTrans;
  std::int32_t cellCol = 0;
  float cellWidth = 0.0f;
  float cellHeight = 0.0f;
  // Keyed by object; an entry is trusted only while its rectangle is alive and still on that
  // object, so an address reused by a later object never hands back a dead rectangle.
  std::map<const Engine::SceneObject*, Engine::Ref<Engine::RectTransform>> rectTransforms;
};

}  // namespace Select::UI
