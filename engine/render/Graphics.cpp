/*
 * Forwards image-effect drawing to the installed backend through one file-wide pointer, which this
 * code does not own; while it is null, both calls return without drawing.
 */
#include "engine/render/Graphics.h"

namespace Engine {

namespace {
Graphics::Backend* backend = nullptr;
}

void Graphics::Blit(const RenderImage& source, const RenderImage& destination,
                    const Material* material) {
  if (backend) backend->Blit(source, destination, material);
}

void Graphics::Shade(const RenderImage& destination, const Material* material) {
  if (backend) backend->Shade(destination, material);
}

void Graphics::SetBackend(Backend* value) {
  backend = value;
}

}  // namespace Engine
