#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class DrawList;

/// What UI graphics draw with: quads in screen layout units (1080 x 1920, origin top-left), cut to
/// the clip rectangle of the scroll area they sit in. Wraps the renderer's DrawList.
class UiPainter {
 public:
  explicit UiPainter(DrawList* out) : out(out) {}

  /// A quad by its corners (top-left, top-right, bottom-right, bottom-left) with the texture
  /// rectangle `uvMin` (top-left) .. `uvMax` (bottom-right).
  void Quad(const std::array<Vector2, 4>& corners, TextureId texture, Vector2 uvMin, Vector2 uvMax,
            Color color);
  /// An axis-aligned quad.
  void Rect(const UiRect& layoutRect, TextureId texture, Vector2 uvMin, Vector2 uvMax, Color color);

  /// Quads are clipped to `layoutClip` while `enabled`.
  void SetClip(bool enabled, UiRect layoutClip) {
    clipping = enabled;
    clip = layoutClip;
  }
  /// Quads emitted so far (tests read it headless).
  int QuadCount() const { return count; }

 private:
  DrawList* out;
  bool clipping = false;
  UiRect clip{};
  int count = 0;
};

}  // namespace Engine
