// stackstep-icons: writes the desktop icons (stackstep-SIZE.png for every size a desktop asks
// for) drawn from the game's sprite sheets.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/SpriteSheetLoader.h"
#include "tools/icons/IconPainter.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: stackstep-icons SPRITES_DIR OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path sprites = argv[1];
  const std::filesystem::path out = argv[2];
  // Paint looks names up in one list, so the sprites of both sheets are gathered first.
  std::vector<Engine::SheetSprite> all;
  for (const char* sheet : {"world.toml", "skins/blob.toml"}) {
    Engine::SpriteSheet loaded;
    // A returned value means failure; an empty one means `loaded` is filled.
    if (auto error = Engine::SpriteSheetLoader::LoadFile(sprites / sheet, loaded)) {
      std::fprintf(stderr, "stackstep-icons: %s\n", error->Message().c_str());
      return 1;
    }
    for (auto& sprite : loaded.Sprites) all.push_back(std::move(sprite));
  }
  std::error_code ec;
  // A failure here goes unreported at this point and shows up when the first icon cannot be saved.
  std::filesystem::create_directories(out, ec);
  for (const int size : IconTools::IconPainter::SIZES) {
    std::string error;
    const auto icon = IconTools::IconPainter::Paint(all, size, error);
    const std::filesystem::path file = out / ("stackstep-" + std::to_string(size) + ".png");
    if (!icon || !icon->SavePng(file.string())) {
      // `error` is set only when Paint gave no image. The joined text is a temporary that lives
      // until fprintf returns.
      std::fprintf(stderr, "stackstep-icons: %s\n",
                   icon ? ("cannot write " + file.string()).c_str() : error.c_str());
      return 1;
    }
  }
  return 0;
}
