#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

/// A TrueType font: metrics for layout (no GL needed) and a glyph atlas texture filled on demand,
/// rasterised at BAKE_PIXEL_SIZE and drawn with linear filtering at any size. All metrics are per
/// em: multiply by the text size. Glyph boxes are relative to the pen on the baseline, y down.
class Font {
 public:
  /// Pixels per em the glyphs are rasterised at.
  static constexpr int BAKE_PIXEL_SIZE = 64;
  /// Font files above this are refused unread (the game's own is about 4 MB).
  static constexpr std::size_t MAX_FONT_BYTES = std::size_t{32} << 20;

  /// What layout needs of one code point: its advance, ink box and atlas place.
  struct Glyph {
    /// Pen advance, per em.
    float advance = 0.0f;
    /// Ink box relative to the pen on the baseline, per em, y down (min is the top-left).
    Vector2 boxMin{};
    Vector2 boxMax{};
    /// Atlas coordinates of the box (v = 0 is the atlas's top row).
    Vector2 uvMin{};
    Vector2 uvMax{};
    /// False for glyphs without ink (spaces).
    bool visible = false;
  };

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Null (and `error` set) when the file is missing or not a font.
  static std::unique_ptr<Font> LoadFile(const std::filesystem::path& path,
                                        std::string* error = nullptr);
  /// A font from bytes already read (where the file cannot be mapped, tests); `name` names it in
  /// logs.
  static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> bytes, std::string name,
                                         std::string* error = nullptr);

  /// The game's font (assets/fonts/game.ttf once LoadRenderAssets ran), or null.
  static Font* Default();
  /// Makes `font` the default (the registry owns it); null forgets it.
  static void SetDefault(std::unique_ptr<Font> font);

  /// Where the font came from, for logs.
  const std::string& Name() const { return name; }
  /// Above the baseline (positive), below it (negative) and the gap between lines, per em.
  float Ascent() const { return ascent; }
  float Descent() const { return descent; }
  float LineGap() const { return lineGap; }
  /// Baseline to baseline, per em.
  float LineAdvance() const { return ascent - descent + lineGap; }

  /// Metrics (and atlas place) of one code point; characters the font lacks use its missing
  /// glyph. Rasterises into the atlas the first time a visible glyph is asked for.
  const Glyph& GetGlyph(char32_t codepoint);
  /// Whether the font draws `codepoint` itself (not with its missing glyph).
  bool HasGlyph(char32_t codepoint) const;
  /// Extra advance between two code points, per em.
  float Kerning(char32_t left, char32_t right) const;

  /// The atlas texture (glyphs are baked straight into its pixels).
  TextureId AtlasTexture() const { return atlasTexture; }
  /// Goes up when the atlas was full and started over: atlas coordinates laid out before are
  /// stale and must be laid out again.
  std::uint32_t Generation() const { return generation; }

 private:
  Font() = default;
  struct MappedFile;
  /// `data` stays valid as long as `bytes` or `mapped` (whichever owns it) lives in the font.
  static std::unique_ptr<Font> FromData(const unsigned char* data, std::size_t size,
                                        std::vector<unsigned char> bytes,
                                        std::unique_ptr<MappedFile> mapped, std::string name,
                                        std::string* error);
  struct Impl;
  std::unique_ptr<Impl> impl;
  std::string name;
  float ascent = 0.8f;
  float descent = -0.2f;
  float lineGap = 0.0f;
  TextureId atlasTexture = WHITE_TEXTURE;
  std::uint32_t generation = 0;
};

}  // namespace Engine
