#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

class Material;
struct Sprite;

/// An affine map of a 2D point: origin + xAxis * p.x + yAxis * p.y. How text and sliced images
/// are placed into world or layout space without caring which way y points.
struct QuadTransform {
  Vector2 origin{};
  Vector2 xAxis{1, 0};
  Vector2 yAxis{0, 1};
  Vector2 Apply(Vector2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
};

/// One textured, tinted quad. The corners go round the quad (either way; nothing is culled) and
/// are drawn as the triangles 0-1-2 and 0-2-3. Units are those of the list it is in: world units
/// (y up) or layout units (1080 x 1920, origin top-left, y down).
struct DrawQuad {
  std::array<Vector2, 4> corners{};
  /// Texture coordinates of each corner; v = 0 is the texture's top row.
  std::array<Vector2, 4> uvs{};
  /// Straight-alpha tint multiplied with the texture.
  Color color = Color::White();
  TextureId texture = WHITE_TEXTURE;
  /// Null draws with the default sprite shader.
  const Material* material = nullptr;
  /// A UI quad that may reach past the 9:16 area into the rest of the window (a dim that must
  /// cover the scenery around it); other UI quads are cut at the area's edges.
  bool unclipped = false;
  /// The quad hides whatever is under it (an untinted opaque sprite with the default shader).
  bool opaque = false;
};

/// A run of consecutive quads that share a texture, a material and clipping: one draw call.
struct DrawBatch {
  std::size_t first = 0;
  std::size_t count = 0;
  TextureId texture = WHITE_TEXTURE;
  const Material* material = nullptr;
  bool unclipped = false;
};

/// The quads of one frame in drawing order (later on top). Filled without GL, so what is drawn
/// and how it batches is testable headless.
class DrawList {
 public:
  void Add(const DrawQuad& quad) { quads.push_back(quad); }
  /// An axis-aligned rectangle from `min` to `max`; `uvMin` goes with the corner at `min`.
  void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color,
               TextureId texture = WHITE_TEXTURE, const Material* material = nullptr,
               bool unclipped = false);
  /// A rectangle `local` (minimum corner, size) mapped through `place`; `uvMin` goes with the
  /// local minimum corner.
  void AddMapped(const QuadTransform& place, Vector2 localMin, Vector2 localMax, Vector2 uvMin,
                 Vector2 uvMax, Color color, TextureId texture = WHITE_TEXTURE,
                 const Material* material = nullptr);
  /// A sprite stretched over the local rectangle, cut in nine when it has a border: corners keep
  /// their size (`borderScale` local units per sprite pixel), edges and centre stretch.
  /// `yDown` says whether local y grows towards the sprite's bottom (layout space) or its top.
  void AddSliced(const QuadTransform& place, Vector2 localMin, Vector2 localMax,
                 const Sprite& sprite, float borderScale, bool yDown, Color color,
                 const Material* material = nullptr);

  const std::vector<DrawQuad>& Quads() const { return quads; }
  std::size_t Size() const { return quads.size(); }
  bool Empty() const { return quads.empty(); }
  void Clear() { quads.clear(); }

  /// The quads grouped into runs of the same texture, material and clipping, in order.
  std::vector<DrawBatch> Batches() const;

 private:
  std::vector<DrawQuad> quads;
};

}  // namespace Engine
