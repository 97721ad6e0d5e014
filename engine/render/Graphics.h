#pragma once
#include "engine/render/RenderImage.h"

namespace Engine {

class Material;

/// Immediate drawing the renderer offers to image effects while it renders a frame.
class Graphics {
 public:
  /// Draws `source` over the whole of `destination` through `material` (its shader samples the
  /// source as `_MainTex`); a null material copies. Does nothing headless or outside a frame.
  static void Blit(const RenderImage& source, const RenderImage& destination,
                   const Material* material);

  /// Multiplies the colour of every pixel of `destination` by the colour `material`'s shader
  /// writes there (its alpha is left as it is); the shader's uv runs over the destination as a
  /// Blit's does. Does nothing headless or outside a frame.
  static void Shade(const RenderImage& destination, const Material* material);

  /// The renderer's side of Blit and Shade; the GL renderer installs itself while it renders.
  class Backend {
   public:
    virtual ~Backend() = default;
    /// Draws as Graphics::Blit promises, inside the frame being rendered.
    virtual void Blit(const RenderImage& source, const RenderImage& destination,
                      const Material* material) = 0;
    /// Draws as Graphics::Shade promises, inside the frame being rendered.
    virtual void Shade(const RenderImage& destination, const Material* material) = 0;
  };
  /// Installs the renderer that Blit goes to; null (headless, between frames) makes Blit a no-op.
  static void SetBackend(Backend* backend);
};

}  // namespace Engine
