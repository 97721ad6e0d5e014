#include <gtest/gtest.h>

#include <vector>

#include "engine/render/internal/AtlasPacker.h"

namespace {

using Engine::AtlasPacker;
using Engine::PixelImage;
using Engine::Vector2Int;

struct PackCase {
  const char* name;
  std::vector<Vector2Int> pictures;
  Vector2Int atlas;
};

// With the default padding of one pixel each picture takes two more each way. The atlas is the
// smallest of 64x32, 64x64, 128x64, 128x128, ... that they fit in: a wide one where half a
// square holds them, whatever their shape.
TEST(AtlasPackerTest, TheAtlasIsTheSmallestPowerOfTwoRectangleThatHoldsThePictures) {
  const std::vector<PackCase> cases = {
      {"one small picture", {{10, 10}}, {64, 32}},
      {"fills the wide one exactly", {{62, 30}}, {64, 32}},
      {"one row too high for it", {{62, 31}}, {64, 64}},
      {"a wide picture", {{100, 20}}, {128, 64}},
      {"a tall one needs the square", {{10, 70}}, {128, 128}},
      {"many, in half a square", std::vector<Vector2Int>(24, {30, 30}), {256, 128}},
      {"more than half a square", std::vector<Vector2Int>(40, {30, 30}), {256, 256}},
  };
  for (const PackCase& c : cases) {
    std::vector<PixelImage> images;
    for (const Vector2Int size : c.pictures) {
      PixelImage image(size.x, size.y);
      for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
          image.SetRgba(x, y, 0x000000ffu | static_cast<std::uint32_t>(images.size() + 1) << 8);
      images.push_back(std::move(image));
    }
    std::vector<const PixelImage*> pointers;
    for (const PixelImage& image : images) pointers.push_back(&image);
    PixelImage atlas;
    std::vector<Vector2Int> origins;
    ASSERT_TRUE(AtlasPacker::Pack(pointers, atlas, origins)) << c.name;
    EXPECT_EQ((Vector2Int{atlas.Width, atlas.Height}), c.atlas) << c.name;
    // Every picture is whole where its origin says, so none overlaps another.
    ASSERT_EQ(origins.size(), images.size()) << c.name;
    for (std::size_t i = 0; i < images.size(); ++i)
      for (int y = 0; y < images[i].Height; ++y)
        for (int x = 0; x < images[i].Width; ++x)
          ASSERT_EQ(atlas.Rgba(origins[i].x + x, origins[i].y + y), images[i].Rgba(x, y))
              << c.name << ": picture " << i << " at " << x << "," << y;
  }
}

}  // namespace
