#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class DrawList;
struct DrawQuad;

/// What UI graphics draw with: quads in screen layout units (1080 x 1920, origin top-left), cut to
/// the clip rectangle of the scroll area they sit in. Wraps the renderer's DrawList (null counts
/// quads only).
class UiPainter {
 public:
  /// Paints into `out`; null only counts the quads.
  explicit UiPainter(DrawList* out) : out(out) {}

  /// An axis-aligned quad with the texture rectangle `uvMin` (top-left) .. `uvMax`
  /// (bottom-right); cut exactly at the clip rectangle.
  void Rect(const UiRect& layoutRect, TextureId texture, Vector2 uvMin, Vector2 uvMax, Color color);
  /// A free-form quad (glyphs); dropped when it lies wholly outside the clip rectangle.
  void Add(const DrawQuad& quad);

  /// Quads are clipped to `layoutClip` while `enabled`.
  void SetClip(bool enabled, UiRect layoutClip) {
    clipping = enabled;
    clip = layoutClip;
  }
  /// Quads emitted while set may reach past the 9:16 area into the rest of the window.
  void SetUnclipped(bool on) { unclipped = on; }
  /// Quads emitted so far.
  int QuadCount() const { return count; }

 private:
  DrawList* out;
  bool clipping = false;
  bool unclipped = false;
  UiRect clip{};
  int count = 0;
};

}  // namespace Engine
