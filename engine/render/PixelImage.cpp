/*
 * Converts pixels to and from 32-bit numbers and moves whole pictures to and from PNG files
 * through stb.
 */
#include "engine/render/PixelImage.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace Engine {

std::uint32_t PixelImage::Rgba(int x, int y) const {
  const std::uint8_t* p = At(x, y);
  // Shifting makes the result independent of the machine's byte order: bytes 0x11, 0x22, 0x33,
  // 0xff give 0x112233ff.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

void PixelImage::SetRgba(int x, int y, std::uint32_t rgba) {
  std::uint8_t* p = At(x, y);
  p[0] = static_cast<std::uint8_t>(rgba >> 24);
  p[1] = static_cast<std::uint8_t>(rgba >> 16);
  p[2] = static_cast<std::uint8_t>(rgba >> 8);
  p[3] = static_cast<std::uint8_t>(rgba);
}

std::optional<PixelImage> PixelImage::LoadPng(const std::string& path, std::string* error) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 makes stb expand each file to RGBA, which the copy below relies on for its byte
  // count.
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) {
    if (error)
      *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
    return std::nullopt;
  }
  PixelImage image(width, height);
  std::copy(data, data + static_cast<std::size_t>(width * height * 4), image.Pixels.begin());
  // The pixels were copied above, so stb's own buffer has to be freed here.
  stbi_image_free(data);
  return image;
}

bool PixelImage::SavePng(const std::string& path) const {
  if (Empty()) return false;
  return stbi_write_png(path.c_str(), Width, Height, 4, Pixels.data(), Width * 4) != 0;
}

}  // namespace Engine
