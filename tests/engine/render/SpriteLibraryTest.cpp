/*
 * Loads small sprite sheets from text and checks what the library hands back: sprites by name,
 * frames by index, and one shared atlas texture whose pixels are read back through a sprite's uv
 * box. The load calls return an error object that converts to false on success, which is why a
 * good load is written as ASSERT_FALSE. The library is static state shared by the whole process,
 * so the fixture empties it around the tests, and a sheet must be loaded before a lookup can
 * succeed.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"

namespace {

using Engine::Sprite;
using Engine::SpriteLibrary;
using Engine::Texture;

class SpriteLibraryTest : public ::testing::Test {
 protected:
  // Clearing on both sides keeps sprites left by another suite out of these tests and leaves none
  // behind. Without it, loading SHEET again would clash on its names.
  void SetUp() override { SpriteLibrary::Reset(); }
  void TearDown() override { SpriteLibrary::Reset(); }

  // The atlas pixel under a sprite's pixel (x, y), counted from the frame's top-left.
  static std::uint32_t AtlasPixel(const Sprite& s, int x, int y) {
    const auto& atlas = Texture::Get(s.texture)->Image();
    // The uv is a fraction of the atlas size, so the product may land just under a whole number;
    // adding 0.5 before the cast rounds it to the nearest pixel. In a 64-wide atlas, uvMin.x =
    // 3/64 gives 3, and x = -1 then reads column 2, in the padding.
    const int ax = static_cast<int>(s.uvMin.x * static_cast<float>(atlas.Width) + 0.5f) + x;
    const int ay = static_cast<int>(s.uvMin.y * static_cast<float>(atlas.Height) + 0.5f) + y;
    return atlas.Rgba(ax, ay);
  }
};

// "single" is one frame of 2 x 3 pixels, "anim" three frames of 1 x 1. The blue entry carries its
// own alpha so that the tests also see alpha reach the atlas.
constexpr const char* SHEET = R"([palette]
r = "#ff0000"
g = "#00ff00"
b = "#0000ff80"
[sprites.single]
pivot = [0.5, 0.0]
frames = ["""
rg
gb
rr
"""]
[sprites.anim]
frames = ["r", "g", "b"]
)";

TEST_F(SpriteLibraryTest, OneFrameByNameSeveralByIndexWithNameAsFrameZero) {
  ASSERT_FALSE(SpriteLibrary::LoadText(SHEET, "sheet.toml"));
  const Sprite* single = SpriteLibrary::Find("single");
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->pixelSize, (Engine::Vector2Int{2, 3}));
  EXPECT_EQ(single->pivot, (Engine::Vector2{0.5f, 0.0f}));
  // A sprite with one frame gets no indexed name, while one with several answers to both "anim"
  // and "anim/0" with the same pointer.
  EXPECT_EQ(SpriteLibrary::Find("single/0"), nullptr);

  ASSERT_NE(SpriteLibrary::Find("anim/2"), nullptr);
  EXPECT_EQ(SpriteLibrary::Find("anim"), SpriteLibrary::Find("anim/0"));
  EXPECT_EQ(SpriteLibrary::Find("anim/3"), nullptr);
  const auto frames = SpriteLibrary::Frames("anim");
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1], SpriteLibrary::Find("anim/1"));
  EXPECT_EQ(SpriteLibrary::Frames("single").size(), 1u);
}

TEST_F(SpriteLibraryTest, AtlasKeepsEveryPixelOfEverySprite) {
  ASSERT_FALSE(SpriteLibrary::LoadText(SHEET, "sheet.toml"));
  const Sprite& s = *SpriteLibrary::Find("single");
  // Pixels compare as 0xRRGGBBAA, and colours without an alpha pair come out as ff. Rows count
  // downwards, so (1, 1) is the "b" of the middle row "gb".
  EXPECT_EQ(AtlasPixel(s, 0, 0), 0xff0000ffu);
  EXPECT_EQ(AtlasPixel(s, 1, 0), 0x00ff00ffu);
  EXPECT_EQ(AtlasPixel(s, 1, 1), 0x0000ff80u);
  EXPECT_EQ(AtlasPixel(s, 1, 2), 0xff0000ffu);
  // The padding repeats the edge, so sampling just outside the frame never picks a neighbour.
  EXPECT_EQ(AtlasPixel(s, -1, -1), 0xff0000ffu);
  // Column 2 is one past the right edge; it repeats the "b" at (1, 1).
  EXPECT_EQ(AtlasPixel(s, 2, 1), 0x0000ff80u);
  EXPECT_EQ(AtlasPixel(*SpriteLibrary::Find("anim/2"), 0, 0), 0x0000ff80u);
  // Every sprite is in the one atlas, and the uv box spans exactly its pixels.
  const auto& atlas = Texture::Get(SpriteLibrary::AtlasTexture())->Image();
  EXPECT_EQ(s.texture, SpriteLibrary::AtlasTexture());
  EXPECT_FLOAT_EQ((s.uvMax.x - s.uvMin.x) * static_cast<float>(atlas.Width), 2.0f);
  EXPECT_FLOAT_EQ((s.uvMax.y - s.uvMin.y) * static_cast<float>(atlas.Height), 3.0f);
}

TEST_F(SpriteLibraryTest, ManySpritesPackWithoutOverlap) {
  std::string sheet = "[palette]\n";
  const char keys[] = "abcdefghijklmnopqrstuvwxyz";
  // The colours run from "#100000" to "#350000". Decimal 10 to 35 has two digits that are also
  // valid hex, so the strings stay well formed and distinct.
  for (int i = 0; i < 26; ++i)
    sheet += std::string(1, keys[i]) + " = \"#" + std::to_string(10 + i) + "0000\"\n";
  for (int i = 0; i < 26; ++i) {
    sheet += "[sprites.s" + std::to_string(i) + "]\nframes = [\"\"\"\n";
    // Squares of 3 to 9 pixels, so the packer gets mixed sizes: i = 6 gives 9, and i = 7 starts
    // again at 3.
    const int size = 3 + i % 7;
    for (int row = 0; row < size; ++row)
      sheet += std::string(static_cast<std::size_t>(size), keys[i]) + "\n";
    sheet += "\"\"\"]\n";
  }
  ASSERT_FALSE(SpriteLibrary::LoadText(sheet, "many.toml"));
  for (int i = 0; i < 26; ++i) {
    const Sprite& s = *SpriteLibrary::Find("s" + std::to_string(i));
    // Each sprite is filled with its own colour: "#<10+i>0000" read as hex.
    const auto red = static_cast<std::uint32_t>(std::stoul(std::to_string(10 + i), nullptr, 16));
    for (int y = 0; y < s.pixelSize.y; ++y)
      for (int x = 0; x < s.pixelSize.x; ++x)
        ASSERT_EQ(AtlasPixel(s, x, y), (red << 24) | 0xffu) << s.name << " at " << x << "," << y;
  }
}

TEST_F(SpriteLibraryTest, LaterSheetsRepackWithoutMovingEarlierPointers) {
  ASSERT_FALSE(SpriteLibrary::LoadText(SHEET, "sheet.toml"));
  const Sprite* before = SpriteLibrary::Find("single");
  ASSERT_FALSE(SpriteLibrary::LoadText(
      "[palette]\nx = \"#123456\"\n[sprites.more]\nframes = [\"xx\"]\n", "more.toml"));
  // Callers may keep a Sprite pointer across loads, so repacking must update the sprite in place.
  // Its uv box may change, which is why the pixel is looked up again below.
  EXPECT_EQ(SpriteLibrary::Find("single"), before);
  EXPECT_EQ(AtlasPixel(*before, 1, 1), 0x0000ff80u);
  EXPECT_EQ(AtlasPixel(*SpriteLibrary::Find("more"), 1, 0), 0x123456ffu);
}

TEST_F(SpriteLibraryTest, NameDefinedTwiceIsRefusedAndNothingOfThatSheetIsKept) {
  ASSERT_FALSE(SpriteLibrary::LoadText(SHEET, "sheet.toml"));
  // The quoted key makes "anim/1" a plain sprite name, which collides with the indexed name of the
  // second "anim" frame already loaded.
  const auto error = SpriteLibrary::LoadText(
      "[palette]\nx = \"#000000\"\n[sprites.fresh]\nframes = [\"x\"]\n[sprites.\"anim/1\"]\nframes "
      "= [\"x\"]\n",
      "clash.toml");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Path, "clash.toml");
  EXPECT_EQ(error->Line, 5);
  EXPECT_NE(error->Reason.find("'anim/1' is defined twice"), std::string::npos);
  // "fresh" is valid and comes before the clash, yet it is dropped too: a sheet goes in whole or
  // not at all.
  EXPECT_EQ(SpriteLibrary::Find("fresh"), nullptr);
}

TEST_F(SpriteLibraryTest, TheGameArtLoads) {
  // Run from the build tree, where the assets are copied.
  const auto error = SpriteLibrary::LoadDirectory("assets/sprites");
  ASSERT_FALSE(error) << error->Message();
  EXPECT_NE(SpriteLibrary::Find("test_square"), nullptr);
  EXPECT_EQ(SpriteLibrary::Find("test_blink"), SpriteLibrary::Find("test_blink/0"));
}

TEST_F(SpriteLibraryTest, MissingDirectoryIsAnError) {
  const auto error = SpriteLibrary::LoadDirectory("/nonexistent/sprites");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Reason, "not a directory");
}

}  // namespace
