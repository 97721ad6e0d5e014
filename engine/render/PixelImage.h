#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

/// An RGBA8 picture in memory, rows top to bottom, straight (not premultiplied) alpha.
struct PixelImage {
  /// Columns, in pixels.
  int Width = 0;
  /// Rows, in pixels.
  int Height = 0;
  /// R, G, B, A bytes of every pixel, row by row from the top: Width * Height * 4 bytes.
  std::vector<std::uint8_t> Pixels;  // Width * Height * 4 bytes

  /// An empty picture (0 x 0).
  PixelImage() = default;
  /// A `width` x `height` picture, transparent black.
  PixelImage(int width, int height)
      : Width(width), Height(height), Pixels(static_cast<std::size_t>(width * height * 4), 0) {}

  /// Whether there is no pixel at all (a failed load, an unset icon).
  bool Empty() const { return Width <= 0 || Height <= 0; }
  /// The four bytes of pixel (x, y), y counted from the top row; no bounds check.
  std::uint8_t* At(int x, int y) { return &Pixels[static_cast<std::size_t>((y * Width + x) * 4)]; }
  /// Read-only At.
  const std::uint8_t* At(int x, int y) const {
    return &Pixels[static_cast<std::size_t>((y * Width + x) * 4)];
  }
  /// 0xRRGGBBAA of one pixel.
  std::uint32_t Rgba(int x, int y) const;
  /// Writes one pixel from 0xRRGGBBAA.
  void SetRgba(int x, int y, std::uint32_t rgba);

  /// Reads a PNG file; nullopt (and `error` set) when it cannot.
  static std::optional<PixelImage> LoadPng(const std::string& path, std::string* error = nullptr);
  /// Writes a PNG file; false when it cannot.
  bool SavePng(const std::string& path) const;
};

}  // namespace Engine
