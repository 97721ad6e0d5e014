// The desktop icons are the game's own pixel art, crisp at every size a desktop asks for.
#include "tools/icons/IconPainter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using IconTools::IconPainter;

// Gathers the sprites of both sheets into one list. The load is checked with EXPECT because
// gtest's ASSERT macros return without a value, which a function returning a vector cannot do.
std::vector<Engine::SheetSprite> Sheets() {
  std::vector<Engine::SheetSprite> all;
  const std::filesystem::path sprites =
      std::filesystem::path(STACKSTEP_SOURCE_DIR) / "assets/sprites";
  for (const char* sheet : {"world.toml", "skins/blob.toml"}) {
    Engine::SpriteSheet loaded;
    const auto error = Engine::SpriteSheetLoader::LoadFile(sprites / sheet, loaded);
    EXPECT_FALSE(error) << error->Message();
    for (auto& sprite : loaded.Sprites) all.push_back(std::move(sprite));
  }
  return all;
}

// Gives the first frame of the first sprite with this name. The reference points into `all`, which
// must outlive it, so callers keep the list in a local of their own.
const Engine::PixelImage& Frame(const std::vector<Engine::SheetSprite>& all, const char* name) {
  for (const auto& sprite : all)
    if (sprite.Name == name) return sprite.Frames.front();
  // Static, so that the reference returned for a missing sprite stays valid after the call.
  static const Engine::PixelImage none;
  ADD_FAILURE() << "no sprite " << name;
  return none;
}

TEST(IconPainterTest, EverySizeIsTheArtScaledByWholePixels) {
  const auto all = Sheets();
  const Engine::PixelImage& owner = Frame(all, IconPainter::OWNER);
  const Engine::PixelImage& goal = Frame(all, IconPainter::GOAL);
  for (const int size : IconPainter::SIZES) {
    SCOPED_TRACE(size);
    std::string error;
    const auto icon = IconPainter::Paint(all, size, error);
    ASSERT_TRUE(icon) << error;
    ASSERT_EQ(icon->Width, size);
    ASSERT_EQ(icon->Height, size);
    // The owner alone where the picture would not scale whole, else in the top-left quarter.
    const bool alone = size % 32 != 0;
    // At size 48 the remainder by 32 is 16, so the owner stands alone at scale 3. At 64 the scale
    // is 2 and each sprite covers 32 pixels.
    const int scale = alone ? size / 16 : size / 32;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Samples the last pixel of each scaled block: at scale 3, column 15 is read at 47, the
        // final column of a 48-pixel icon.
        const int px = x * scale + scale - 1;
        const int py = y * scale + scale - 1;
        // The low byte is the alpha. Fully transparent art pixels are skipped, since what shows
        // there is not the sprite's own colour.
        if ((owner.Rgba(x, y) & 0xff) != 0) {
          ASSERT_EQ(icon->Rgba(px, py), owner.Rgba(x, y));
        }
        if (!alone && (goal.Rgba(x, y) & 0xff) != 0) {
          ASSERT_EQ(icon->Rgba(px + 16 * scale, py), goal.Rgba(x, y));
        }
      }
  }
}

TEST(IconPainterTest, AMissingSpriteOrAnOddSizeIsRefused) {
  std::string error;
  EXPECT_FALSE(IconPainter::Paint({}, 32, error));
  EXPECT_NE(error.find("blob_owner_idle"), std::string::npos) << error;
  EXPECT_FALSE(IconPainter::Paint(Sheets(), 24, error));
  EXPECT_NE(error.find("24"), std::string::npos) << error;
}

}  // namespace
