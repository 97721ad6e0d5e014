#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace Engine {

/// Names a texture of the Texture registry. 0 is the built-in 1x1 white texture, which is what a
/// quad without a picture (a solid colour) is drawn with.
using TextureId = int;
/// The built-in 1x1 white texture: registered from the start and never released.
inline constexpr TextureId WHITE_TEXTURE = 0;

/// How a texture is sampled when it is drawn larger or smaller than its pixels.
enum class TextureFilter { Nearest, Linear };

/// The registry of textures: CPU pixels that work without a window (sprite atlases, glyph atlases,
/// noise pictures), uploaded to the GPU by the renderer when one exists, and re-uploaded after
/// `Update`. Render targets made by the renderer are registered here too (without CPU pixels) so a
/// material can sample them. Ids are never reused while the process runs, except after Reset.
class Texture {
 public:
  /// Registers a picture; returns its id.
  static TextureId Create(std::string name, PixelImage image,
                          TextureFilter filter = TextureFilter::Nearest);
  /// Registers a texture that has a size but no CPU pixels (a render target).
  static TextureId CreateTarget(std::string name, Vector2Int size);
  /// Replaces the pixels of `id` (its size may change); the GPU copy follows at the next draw.
  static void Update(TextureId id, PixelImage image);
  /// The pixels of `id` to change in place, counted as an Update (a glyph atlas filling up keeps
  /// one copy, not two); null for an unknown id or a render target.
  static PixelImage* Edit(TextureId id);
  /// Forgets a texture (the GPU copy is freed at the next frame).
  static void Release(TextureId id);
  /// The texture named `name`, or -1.
  static TextureId Find(std::string_view name);
  /// Null when `id` is unknown.
  static const Texture* Get(TextureId id);
  /// Goes up on every Create, Update and Release: a frame drawn from the same quads looks the
  /// same while it holds.
  static std::uint64_t Changes();
  /// Forgets every texture but the white one (tests).
  static void Reset();

  /// The name it was registered under, what Find looks for.
  const std::string& Name() const { return name; }
  /// Size in pixels (of the render target, for one without CPU pixels).
  Vector2Int Size() const { return size; }
  /// How the renderer samples it.
  TextureFilter Filter() const { return filter; }
  /// Whether the renderer draws into it (a camera's or a pass's picture) rather than uploading
  /// pixels.
  bool IsTarget() const { return target; }
  /// CPU pixels (empty for a render target).
  const PixelImage& Image() const { return image; }
  /// Goes up by one on every Update: the renderer re-uploads when it changes.
  std::uint64_t Version() const { return version; }

 private:
  friend struct TextureAccess;
  std::string name;
  Vector2Int size{};
  TextureFilter filter = TextureFilter::Nearest;
  bool target = false;
  PixelImage image;
  std::uint64_t version = 1;
};

}  // namespace Engine
