#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace Engine {

/// Packs pictures into one atlas, each surrounded by `padding` pixels that repeat its edge so
/// neither filtering nor rounding at a frame's border samples a neighbour.
class AtlasPacker {
 public:
  static constexpr int MAX_SIZE = 8192;

  /// Fills `atlas` (sides powers of two, as wide as high or twice as wide, the smallest area that
  /// fits) and `origins` (each picture's top-left pixel in it). False when they do not fit in
  /// MAX_SIZE x MAX_SIZE.
  static bool Pack(const std::vector<const PixelImage*>& images, PixelImage& atlas,
                   std::vector<Vector2Int>& origins, int padding = 1);
};

}  // namespace Engine
