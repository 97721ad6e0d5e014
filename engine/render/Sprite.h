#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

/// A rectangle of a texture, with where its origin is and how big it is in the world. Owned by the
/// SpriteLibrary (pointers to it stay valid until SpriteLibrary::Reset).
struct Sprite {
  /// The name SpriteLibrary::Find knows it by ("name", or "name/1" for a later frame).
  std::string name;
  /// The atlas the frame sits in.
  TextureId texture = WHITE_TEXTURE;
  /// Texture coordinates of the frame's top-left (`uvMin`) and bottom-right (`uvMax`) corners;
  /// v = 0 is the texture's top row.
  Vector2 uvMin{0, 0};
  Vector2 uvMax{1, 1};
  /// The frame's size in pixels.
  Vector2Int pixelSize{1, 1};
  /// The origin inside the frame as a fraction, (0, 0) the bottom-left corner, (0.5, 0.5) centre.
  Vector2 pivot{0.5f, 0.5f};
  /// Pixels per world unit: a 16x16 frame at 16 fills one grid cell.
  float pixelsPerUnit = 16.0f;
  /// Nine-slice border in pixels: left, bottom, right, top (all zero: not sliced).
  std::array<int, 4> border{0, 0, 0, 0};
  /// Every pixel of the frame is fully opaque: drawn untinted, it hides what is under it.
  bool opaque = false;

  /// The frame's size in world units.
  Vector2 WorldSize() const {
    return {static_cast<float>(pixelSize.x) / pixelsPerUnit,
            static_cast<float>(pixelSize.y) / pixelsPerUnit};
  }
  /// Whether it is nine-sliced: drawn larger, its borders keep their size.
  bool HasBorder() const { return border[0] || border[1] || border[2] || border[3]; }
};

}  // namespace Engine
