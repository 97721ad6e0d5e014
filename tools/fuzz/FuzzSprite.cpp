// The sprite sheet loader: any text gives an error or sprites whose frames match their size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/assets/SpriteSheetLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Engine::SpriteSheet sheet;
  if (Engine::SpriteSheetLoader::Parse(text, "fuzz.toml", sheet)) return 0;
  for (const auto& sprite : sheet.Sprites)
    for (const auto& frame : sprite.Frames)
      if (frame.Pixels.size() != static_cast<std::size_t>(frame.Width) * frame.Height * 4)
        std::abort();
  return 0;
}
