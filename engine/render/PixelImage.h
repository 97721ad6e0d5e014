#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

/// An RGBA8 picture in memory, rows top to bottom, straight (not premultiplied) alpha.
struct PixelImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // Width * Height * 4 bytes

  PixelImage() = default;
  PixelImage(int width, int height)
      : Width(width), Height(height), Pixels(static_cast<std::size_t>(width * height * 4), 0) {}

  bool Empty() const { return Width <= 0 || Height <= 0; }
  std::uint8_t* At(int x, int y) { return &Pixels[static_cast<std::size_t>((y * Width + x) * 4)]; }
  const std::uint8_t* At(int x, int y) const {
    return &Pixels[static_cast<std::size_t>((y * Width + x) * 4)];
  }
  /// 0xRRGGBBAA of one pixel.
  std::uint32_t Rgba(int x, int y) const;
  void SetRgba(int x, int y, std::uint32_t rgba);

  /// Reads a PNG file; nullopt (and `error` set) when it cannot.
  static std::optional<PixelImage> LoadPng(const std::string& path, std::string* error = nullptr);
  /// Writes a PNG file; false when it cannot.
  bool SavePng(const std::string& path) const;
};

}  // namespace Engine
