#include "engine/text/Font.h"
#include "engine/assets/FileReader.h"

#include <fcntl.h>
#include <stb/stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace Engine {

namespace {

// The atlas starts small (the game's texts use few glyphs: an English screen's fit in 512 x 256)
// and grows, up to MAX_ATLAS_SIZE square, before it ever starts over: first to a square, then
// doubling each way, so it is never larger than a square start would have made it.
constexpr Vector2Int FIRST_ATLAS_SIZE{512, 256};
constexpr int MAX_ATLAS_SIZE = 1024;
// Transparent space around each glyph so linear filtering never reaches a neighbour.
constexpr int GLYPH_PADDING = 2;

std::unique_ptr<Font>& DefaultSlot() {
  static std::unique_ptr<Font> font;
  return font;
}

}  // namespace

// The font file mapped read-only: only the pages of the tables and glyphs the game uses are ever
// read from disk or take memory, where reading the whole file would cost both.
struct Font::MappedFile {
  void* data = MAP_FAILED;
  std::size_t size = 0;
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() {
    if (data != MAP_FAILED) munmap(data, size);
  }
  bool Open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    // Only a regular file within the limit; anything else is left to the reader to refuse.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        static_cast<std::size_t>(info.st_size) <= MAX_FONT_BYTES) {
      size = static_cast<std::size_t>(info.st_size);
      data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
    return data != MAP_FAILED;
  }
};

struct Font::Impl {
  std::vector<unsigned char> bytes;
  std::unique_ptr<MappedFile> mapped;
  const unsigned char* data = nullptr;
  stbtt_fontinfo info{};
  float emScale = 1.0f;    // font units to ems
  float bakeScale = 1.0f;  // font units to atlas pixels
  std::unordered_map<char32_t, Glyph> glyphs;
  // The atlas's pixels live in the texture alone.
  TextureId texture = -1;
  Vector2Int atlasSize = FIRST_ATLAS_SIZE;
  int shelfX = 0;
  int shelfY = 0;
  int shelfHeight = 0;

  // Finds room for a w x h box on the current shelf or a new one; false when the atlas is full.
  bool Allocate(int w, int h, int& x, int& y) {
    if (shelfX + w > atlasSize.x) {
      shelfY += shelfHeight;
      shelfX = 0;
      shelfHeight = 0;
    }
    if (shelfY + h > atlasSize.y || w > atlasSize.x) return false;
    x = shelfX;
    y = shelfY;
    shelfX += w;
    shelfHeight = std::max(shelfHeight, h);
    return true;
  }

  // Makes a wide atlas square, or doubles a square one, keeping every glyph where it is in
  // pixels; false at the largest size.
  bool Grow() {
    if (atlasSize.x >= MAX_ATLAS_SIZE && atlasSize.y >= MAX_ATLAS_SIZE) return false;
    const Vector2Int size = atlasSize.x > atlasSize.y
                                ? Vector2Int{atlasSize.x, atlasSize.x}
                                : Vector2Int{std::min(atlasSize.x * 2, MAX_ATLAS_SIZE),
                                             std::min(atlasSize.y * 2, MAX_ATLAS_SIZE)};
    PixelImage bigger(size.x, size.y);
    const std::size_t row = static_cast<std::size_t>(atlasSize.x) * 4;
    if (const Texture* atlas = Texture::Get(texture)) {
      for (int y = 0; y < atlasSize.y; ++y)
        std::copy(atlas->Image().At(0, y), atlas->Image().At(0, y) + row, bigger.At(0, y));
    }
    Texture::Update(texture, std::move(bigger));
    const Vector2 scale{static_cast<float>(atlasSize.x) / static_cast<float>(size.x),
                        static_cast<float>(atlasSize.y) / static_cast<float>(size.y)};
    for (auto& [codepoint, glyph] : glyphs) {
      glyph.uvMin = {glyph.uvMin.x * scale.x, glyph.uvMin.y * scale.y};
      glyph.uvMax = {glyph.uvMax.x * scale.x, glyph.uvMax.y * scale.y};
    }
    // What was on the last shelf stays; new shelves may now run the whole new width.
    atlasSize = size;
    return true;
  }

  void Clear() {
    glyphs.clear();
    if (PixelImage* atlas = Texture::Edit(texture))
      std::fill(atlas->Pixels.begin(), atlas->Pixels.end(), std::uint8_t{0});
    shelfX = shelfY = shelfHeight = 0;
  }
};

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Font::~Font() = default;

std::unique_ptr<Font> Font::LoadFile(const std::filesystem::path& path, std::string* error) {
  // In a browser the file already lives in memory: mapping it would only copy it.
#ifndef __EMSCRIPTEN__
  auto mapped = std::make_unique<MappedFile>();
  if (mapped->Open(path)) {
    const auto* begin = static_cast<const unsigned char*>(mapped->data);
    const std::size_t size = mapped->size;
    return FromData(begin, size, {}, std::move(mapped), path.filename().string(), error);
  }
#endif
  // Also where the file could not be mapped: the reader says why it is unfit.
  std::string text;
  std::string reason;
  if (!FileReader::Read(path, text, reason, MAX_FONT_BYTES)) {
    if (error) *error = path.string() + ": " + reason;
    return nullptr;
  }
  std::vector<unsigned char> bytes(text.begin(), text.end());
  return FromBytes(std::move(bytes), path.filename().string(), error);
}

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string name,
                                      std::string* error) {
  const unsigned char* data = bytes.data();
  const std::size_t size = bytes.size();
  return FromData(data, size, std::move(bytes), nullptr, std::move(name), error);
}

std::unique_ptr<Font> Font::FromData(const unsigned char* data, std::size_t size,
                                     std::vector<unsigned char> bytes,
                                     std::unique_ptr<MappedFile> mapped, std::string name,
                                     std::string* error) {
  std::unique_ptr<Font> font(new Font());
  font->impl = std::make_unique<Impl>();
  Impl& impl = *font->impl;
  impl.bytes = std::move(bytes);
  impl.mapped = std::move(mapped);
  impl.data = data;
  const int offset = size == 0 ? -1 : stbtt_GetFontOffsetForIndex(impl.data, 0);
  if (offset < 0 || !stbtt_InitFont(&impl.info, impl.data, offset)) {
    if (error) *error = name + ": not a TrueType font";
    return nullptr;
  }
  impl.emScale = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
  impl.bakeScale = stbtt_ScaleForMappingEmToPixels(&impl.info, static_cast<float>(BAKE_PIXEL_SIZE));
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &lineGap);
  font->name = std::move(name);
  font->ascent = static_cast<float>(ascent) * impl.emScale;
  font->descent = static_cast<float>(descent) * impl.emScale;
  font->lineGap = static_cast<float>(lineGap) * impl.emScale;
  font->atlasTexture =
      Texture::Create(font->name + " glyphs", PixelImage(FIRST_ATLAS_SIZE.x, FIRST_ATLAS_SIZE.y),
                      TextureFilter::Linear);
  impl.texture = font->atlasTexture;
  return font;
}

Font* Font::Default() {
  return DefaultSlot().get();
}

// Replacing the default destroys the previous font, so pointers obtained earlier from Default()
// become invalid.
void Font::SetDefault(std::unique_ptr<Font> font) {
  DefaultSlot() = std::move(font);
}

bool Font::HasGlyph(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl->info, static_cast<int>(codepoint)) != 0;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
  Impl& im = *impl;
  if (auto it = im.glyphs.find(codepoint); it != im.glyphs.end()) return it->second;

  const int index = stbtt_FindGlyphIndex(&im.info, static_cast<int>(codepoint));
  Glyph glyph;
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&im.info, index, &advance, &bearing);
  glyph.advance = static_cast<float>(advance) * im.emScale;

  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&im.info, index, im.bakeScale, im.bakeScale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0;
  const int h = y1 - y0;
  if (w > 0 && h > 0 && !stbtt_IsGlyphEmpty(&im.info, index)) {
    int ax = 0;
    int ay = 0;
    if (!im.Allocate(w + 2 * GLYPH_PADDING, h + 2 * GLYPH_PADDING, ax, ay)) {
      // A full atlas grows, or at its largest starts over; either way the atlas coordinates of
      // texts laid out earlier are stale, and the new generation has them lay out again.
      if (!im.Grow()) im.Clear();
      ++generation;
      if (!im.Allocate(w + 2 * GLYPH_PADDING, h + 2 * GLYPH_PADDING, ax, ay)) {
        im.Clear();
        im.Allocate(w + 2 * GLYPH_PADDING, h + 2 * GLYPH_PADDING, ax, ay);
      }
    }
    std::vector<unsigned char> coverage(static_cast<std::size_t>(w * h));
    stbtt_MakeGlyphBitmap(&im.info, coverage.data(), w, h, w, im.bakeScale, im.bakeScale, index);
    const int ox = ax + GLYPH_PADDING;
    const int oy = ay + GLYPH_PADDING;
    if (PixelImage* atlas = Texture::Edit(im.texture)) {
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          std::uint8_t* p = atlas->At(ox + x, oy + y);
          p[0] = p[1] = p[2] = 255;
          p[3] = coverage[static_cast<std::size_t>(y * w + x)];
        }
      }
    }
    const float bake = static_cast<float>(BAKE_PIXEL_SIZE);
    glyph.visible = true;
    glyph.boxMin = {static_cast<float>(x0) / bake, static_cast<float>(y0) / bake};
    glyph.boxMax = {static_cast<float>(x1) / bake, static_cast<float>(y1) / bake};
    const float width = static_cast<float>(im.atlasSize.x);
    const float height = static_cast<float>(im.atlasSize.y);
    glyph.uvMin = {static_cast<float>(ox) / width, static_cast<float>(oy) / height};
    glyph.uvMax = {static_cast<float>(ox + w) / width, static_cast<float>(oy + h) / height};
  }
  return im.glyphs.emplace(codepoint, glyph).first->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl->info, static_cast<int>(left),
                                                          static_cast<int>(right))) *
         impl->emScale;
}

}  // namespace Engine
