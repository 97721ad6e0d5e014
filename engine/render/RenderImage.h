#pragma once
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

/// A picture a camera rendered or a pass draws into: a render-target texture, or the screen
/// (the letterboxed area of the window) when `texture` is -1.
struct RenderImage {
  /// The render-target texture, or -1 for the screen.
  TextureId texture = -1;
  /// Pixels.
  Vector2Int size{};
  /// Whether drawing into it lands in the window.
  bool IsScreen() const { return texture < 0; }
};

}  // namespace Engine
