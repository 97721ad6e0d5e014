/*
 * Keeps the loaded sprites in one registry and packs their frames into a single atlas texture.
 * Each load path parses its sheets first and hands them to Register, which checks the names before
 * storing anything and then has Repack rebuild the atlas. A later load can therefore change the
 * texture coordinates of sprites already handed out, while the Sprite objects keep their
 * addresses. Nothing here locks, so a load must not overlap with other use of the registry.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/assets/SpriteSheetLoader.h"
#include "engine/assets/TomlFile.h"
#include "engine/render/internal/AtlasPacker.h"

namespace Engine {

namespace {

// The pixels stay in memory after packing, because each later load packs all the frames again.
struct Frame {
  std::unique_ptr<Sprite> sprite;
  PixelImage pixels;
};

// The groups hold bare pointers to sprites that the frames map owns, so both must be cleared
// together. An atlas equal to WHITE_TEXTURE means none has been created yet.
struct Library {
  std::map<std::string, Frame, std::less<>> frames;                 // every "name" or "name/i"
  std::map<std::string, std::vector<Sprite*>, std::less<>> groups;  // base name -> frames
  TextureId atlas = WHITE_TEXTURE;
};

Library& Lib() {
  static Library library;
  return library;
}

// A single frame takes the plain name; three frames of "coin" become "coin/0", "coin/1" and
// "coin/2".
std::vector<std::string> FrameNames(const SheetSprite& s) {
  if (s.Frames.size() == 1) return {s.Name};
  std::vector<std::string> names;
  for (std::size_t i = 0; i < s.Frames.size(); ++i)
    names.push_back(s.Name + "/" + std::to_string(i));
  return names;
}

// The images, order and origins lists run in parallel: origins[i] is where the frame order[i]
// landed in the atlas.
std::optional<AssetError> Repack() {
  Library& lib = Lib();
  std::vector<const PixelImage*> images;
  std::vector<Frame*> order;
  for (auto& [name, frame] : lib.frames) {
    images.push_back(&frame.pixels);
    order.push_back(&frame);
  }
  PixelImage atlas;
  std::vector<Vector2Int> origins;
  if (!AtlasPacker::Pack(images, atlas, origins))
    return AssetError{"sprites", 0, "the sprites do not fit in one atlas"};
  // The size is taken before the atlas is moved into the texture, after which it must not be
  // relied on.
  const float w = static_cast<float>(atlas.Width);
  const float h = static_cast<float>(atlas.Height);
  // The first pack creates the texture and later ones update it under the same id, so an id handed
  // out earlier stays in use.
  if (lib.atlas == WHITE_TEXTURE)
    lib.atlas = Texture::Create("sprite-atlas", std::move(atlas), TextureFilter::Nearest);
  else
    Texture::Update(lib.atlas, std::move(atlas));
  for (std::size_t i = 0; i < order.size(); ++i) {
    Sprite& s = *order[i]->sprite;
    s.texture = lib.atlas;
    // A 16x16 frame at (32, 0) in a 64x64 atlas gets uvMin (0.5, 0) and uvMax (0.75, 0.25).
    s.uvMin = {static_cast<float>(origins[i].x) / w, static_cast<float>(origins[i].y) / h};
    s.uvMax = {static_cast<float>(origins[i].x + s.pixelSize.x) / w,
               static_cast<float>(origins[i].y + s.pixelSize.y) / h};
  }
  return std::nullopt;
}

// Registers a batch of parsed sheets all at once, or nothing of them when a name clashes.
std::optional<AssetError> Register(std::vector<SpriteSheet> sheets) {
  Library& lib = Lib();
  // A sprite takes its own name and the names of its frames; no two sprites may share one.
  std::set<std::string, std::less<>> seen;
  for (const SpriteSheet& sheet : sheets) {
    for (const SheetSprite& s : sheet.Sprites) {
      auto names = FrameNames(s);
      // A sprite with several frames also claims its base name, which becomes its group key; with
      // one frame, FrameNames already returned it.
      if (names.size() > 1) names.push_back(s.Name);
      for (const std::string& name : names) {
        // The two maps catch clashes with earlier loads, and the seen set catches those inside
        // this batch.
        if (lib.frames.count(name) || lib.groups.count(name) || seen.count(name))
          return AssetError{sheet.Path, s.Line, "sprite '" + name + "' is defined twice"};
      }
      seen.insert(names.begin(), names.end());
    }
  }
  for (SpriteSheet& sheet : sheets) {
    for (SheetSprite& s : sheet.Sprites) {
      const auto names = FrameNames(s);
      auto& group = lib.groups[s.Name];
      for (std::size_t i = 0; i < names.size(); ++i) {
        auto sprite = std::make_unique<Sprite>();
        sprite->name = names[i];
        sprite->pixelSize = {s.Frames[i].Width, s.Frames[i].Height};
        sprite->pivot = s.Pivot;
        sprite->pixelsPerUnit = s.PixelsPerUnit;
        sprite->border = s.Border;
        const auto& pixels = s.Frames[i].Pixels;
        bool opaque = !pixels.empty();
        // Index 3 is the alpha of the first pixel and each step of 4 reaches the next one. The
        // scan stops at the first alpha below 255 and must run before the pixels are moved into
        // the library.
        for (std::size_t p = 3; opaque && p < pixels.size(); p += 4) opaque = pixels[p] == 255;
        sprite->opaque = opaque;
        // The pointer is taken before ownership moves into the map; moving a unique_ptr does not
        // move the Sprite, so it stays valid.
        group.push_back(sprite.get());
        lib.frames[names[i]] = Frame{std::move(sprite), std::move(s.Frames[i])};
      }
    }
  }
  return Repack();
}

}  // namespace

std::optional<AssetError> SpriteLibrary::LoadDirectory(const std::filesystem::path& directory) {
  std::error_code ec;
  if (!std::filesystem::is_directory(directory, ec))
    return AssetError{directory.string(), 0, "not a directory"};
  const std::vector<std::filesystem::path> files = TomlFile::List(directory, true, ec);
  if (ec) return AssetError{directory.string(), 0, ec.message()};
  // All files are parsed before any is registered, so a broken sheet leaves the registry
  // untouched.
  std::vector<SpriteSheet> sheets;
  for (const auto& file : files) {
    SpriteSheet sheet;
    if (auto error = SpriteSheetLoader::LoadFile(file, sheet)) return error;
    sheets.push_back(std::move(sheet));
  }
  return Register(std::move(sheets));
}

std::optional<AssetError> SpriteLibrary::LoadFile(const std::filesystem::path& file) {
  SpriteSheet sheet;
  if (auto error = SpriteSheetLoader::LoadFile(file, sheet)) return error;
  std::vector<SpriteSheet> sheets;
  sheets.push_back(std::move(sheet));
  return Register(std::move(sheets));
}

std::optional<AssetError> SpriteLibrary::LoadText(std::string_view text,
                                                  std::string_view sourceName) {
  SpriteSheet sheet;
  if (auto error = SpriteSheetLoader::Parse(text, sourceName, sheet)) return error;
  std::vector<SpriteSheet> sheets;
  sheets.push_back(std::move(sheet));
  return Register(std::move(sheets));
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
  Library& lib = Lib();
  // Exact frame names come first; the base name of an animated sprite is found among the groups
  // and gives its first frame, so "coin" returns "coin/0".
  if (auto it = lib.frames.find(name); it != lib.frames.end()) return it->second.sprite.get();
  if (auto it = lib.groups.find(name); it != lib.groups.end() && !it->second.empty())
    return it->second.front();
  return nullptr;
}

std::vector<const Sprite*> SpriteLibrary::Frames(std::string_view name) {
  Library& lib = Lib();
  auto it = lib.groups.find(name);
  if (it == lib.groups.end()) return {};
  return {it->second.begin(), it->second.end()};
}

std::vector<std::string> SpriteLibrary::Names() {
  // Single-frame sprites are in both maps under the same name; the set drops the repeat and sorts
  // the result.
  std::set<std::string> names;
  for (const auto& [name, frame] : Lib().frames) names.insert(name);
  for (const auto& [name, group] : Lib().groups) names.insert(name);
  return {names.begin(), names.end()};
}

TextureId SpriteLibrary::AtlasTexture() {
  return Lib().atlas;
}

void SpriteLibrary::Reset() {
  Library& lib = Lib();
  // WHITE_TEXTURE is the starting value and was not created here, so it must not be released.
  if (lib.atlas != WHITE_TEXTURE) Texture::Release(lib.atlas);
  lib = Library{};
}

}  // namespace Engine
