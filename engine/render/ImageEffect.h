#pragma once
#include "engine/core/Component.h"
#include "engine/render/RenderImage.h"

namespace Engine {

/// A post-processing step on a camera's object. Once per rendered frame, after the camera (and its
/// listed post passes) drew, the renderer hands it the picture so far and where the result goes;
/// it must draw one into the other, normally with Graphics::Blit through its own material. Never
/// called headless (nothing is rendered there). Effects run in component order.
class ImageEffect : public Component {
 public:
  virtual void OnRenderImage(const RenderImage& source, const RenderImage& destination) = 0;
};

}  // namespace Engine
