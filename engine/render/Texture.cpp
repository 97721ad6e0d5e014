/*
 * Keeps textures in one process-wide map from id to heap-allocated Texture, built on first use
 * with the white texture already in it. The creating calls build an entry through
 * TextureAccess::Make and store it under a fresh id; the others look the id up in the map. Two
 * counters record change: a texture's own version when its pixels are replaced or handed out for
 * editing, and the registry-wide count, which also moves when entries come or go. Nothing here
 * locks, so callers must not use it from several threads at once.
 */
#include "engine/render/Texture.h"

#include <map>
#include <memory>

namespace Engine {

namespace {

struct Registry {
  std::map<TextureId, std::unique_ptr<Texture>> textures;
  TextureId nextId = 1;
  std::uint64_t changes = 0;
};

PixelImage WhitePixel() {
  PixelImage image(1, 1);
  image.SetRgba(0, 0, 0xffffffffu);
  return image;
}

}  // namespace

// The registry is reached through a function so the white texture exists before any other
// static initialiser can ask for it.
struct TextureAccess {
  static Registry& Get() {
    static Registry registry = [] {
      Registry r;
      // Calls Make directly because Create would re-enter Get while this static is still being
      // initialised.
      r.textures[WHITE_TEXTURE] = Make("white", WhitePixel(), TextureFilter::Nearest);
      return r;
    }();
    return registry;
  }
  static std::unique_ptr<Texture> Make(std::string name, PixelImage image, TextureFilter filter);
};

std::unique_ptr<Texture> TextureAccess::Make(std::string name, PixelImage image,
                                             TextureFilter filter) {
  auto texture = std::unique_ptr<Texture>(new Texture());
  texture->name = std::move(name);
  // The size must be read before the image is moved from.
  texture->size = {image.Width, image.Height};
  texture->filter = filter;
  texture->image = std::move(image);
  return texture;
}

TextureId Texture::Create(std::string name, PixelImage image, TextureFilter filter) {
  Registry& r = TextureAccess::Get();
  const TextureId id = r.nextId++;
  r.textures[id] = TextureAccess::Make(std::move(name), std::move(image), filter);
  ++r.changes;
  return id;
}

TextureId Texture::CreateTarget(std::string name, Vector2Int size) {
  Registry& r = TextureAccess::Get();
  const TextureId id = r.nextId++;
  auto texture = TextureAccess::Make(std::move(name), PixelImage(), TextureFilter::Nearest);
  // Make took the size from the empty image, so the real one is set afterwards.
  texture->size = size;
  texture->target = true;
  r.textures[id] = std::move(texture);
  ++r.changes;
  return id;
}

void Texture::Update(TextureId id, PixelImage image) {
  Registry& r = TextureAccess::Get();
  auto it = r.textures.find(id);
  if (it == r.textures.end()) return;
  Texture& t = *it->second;
  t.size = {image.Width, image.Height};
  t.image = std::move(image);
  ++t.version;
  ++r.changes;
}

PixelImage* Texture::Edit(TextureId id) {
  Registry& r = TextureAccess::Get();
  auto it = r.textures.find(id);
  if (it == r.textures.end() || it->second->target) return nullptr;
  // Counted before the caller writes, so an edit through a pointer kept from an earlier call goes
  // unnoticed.
  ++it->second->version;
  ++r.changes;
  return &it->second->image;
}

void Texture::Release(TextureId id) {
  if (id == WHITE_TEXTURE) return;
  Registry& r = TextureAccess::Get();
  if (r.textures.erase(id)) ++r.changes;
}

std::uint64_t Texture::Changes() {
  return TextureAccess::Get().changes;
}

TextureId Texture::Find(std::string_view name) {
  // Ids are visited in ascending order, so among duplicate names the lowest id wins.
  for (const auto& [id, texture] : TextureAccess::Get().textures)
    if (texture->name == name) return id;
  return -1;
}

const Texture* Texture::Get(TextureId id) {
  Registry& r = TextureAccess::Get();
  auto it = r.textures.find(id);
  return it == r.textures.end() ? nullptr : it->second.get();
}

void Texture::Reset() {
  Registry& r = TextureAccess::Get();
  for (auto it = r.textures.begin(); it != r.textures.end();)
    it = it->first == WHITE_TEXTURE ? std::next(it) : r.textures.erase(it);
  ++r.changes;
}

}  // namespace Engine
