/*
 * Exercises the quad list directly, with no platform or world: rects, mapped rects and nine-slice
 * panels go in, and the tests read back the quads in the order added and the batches derived from
 * them. Corners run round the rect, so corners 0 and 2 are opposite and carry uvs 0 and 2. The
 * sliced tests share one panel sprite, and the flag before the colour picks y down (true) or y up.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/internal/DrawList.h"

namespace {

using Engine::DrawList;
using Engine::Vector2;

TEST(DrawList, BatchesAreRunsOfTheSameTextureAndMaterial) {
  const Engine::Shader shader{"Test/Flat", "", "", "", ""};
  const Engine::Material glow(shader);
  DrawList list;
  const auto add = [&list](Engine::TextureId texture, const Engine::Material* material) {
    list.AddRect({0, 0}, {1, 1}, {0, 0}, {1, 1}, Engine::Color::White(), texture, material);
  };
  add(1, nullptr);
  add(1, nullptr);
  add(2, nullptr);
  add(2, &glow);
  add(2, &glow);
  add(1, nullptr);  // back to an earlier texture: order is kept, so this is a new run
  const auto batches = list.Batches();
  // The runs are quads 0-1, 2, 3-4 and 5: a change of material alone splits texture 2 in two.
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_EQ(batches[0].first, 0u);
  EXPECT_EQ(batches[0].count, 2u);
  EXPECT_EQ(batches[1].texture, 2);
  EXPECT_EQ(batches[1].material, nullptr);
  EXPECT_EQ(batches[2].material, &glow);
  EXPECT_EQ(batches[2].count, 2u);
  EXPECT_EQ(batches[3].first, 5u);
  EXPECT_TRUE(DrawList().Batches().empty());
}

TEST(DrawList, MappedRectKeepsUvWithItsCorner) {
  DrawList list;
  Engine::QuadTransform place{{10, 20}, {2, 0}, {0, -1}};
  list.AddMapped(place, {0, 0}, {3, 4}, {0.1f, 0.2f}, {0.3f, 0.4f}, Engine::Color::White());
  const auto& q = list.Quads()[0];
  EXPECT_EQ(q.corners[0], (Vector2{10, 20}));
  // The far corner maps to {10 + 3 * 2, 20 + 4 * -1} = {16, 16}.
  EXPECT_EQ(q.corners[2], (Vector2{16, 16}));
  EXPECT_EQ(q.uvs[0], (Vector2{0.1f, 0.2f}));
  EXPECT_EQ(q.uvs[2], (Vector2{0.3f, 0.4f}));
}

// The uvs span the whole texture, so a border of n pixels is n / 10 in uv. Top and bottom differ,
// so mixing them up shows.
Engine::Sprite PanelSprite() {
  Engine::Sprite s;
  s.pixelSize = {10, 10};
  s.uvMin = {0.0f, 0.0f};
  s.uvMax = {1.0f, 1.0f};
  s.border = {2, 3, 2, 1};  // left, bottom, right, top
  s.texture = 7;
  return s;
}

TEST(DrawList, SlicedSpriteKeepsItsCornersAndStretchesTheMiddle) {
  DrawList list;
  const Engine::Sprite panel = PanelSprite();
  // Layout space: y down, so the top border (1 px) comes first.
  list.AddSliced({}, {0, 0}, {100, 50}, panel, 2.0f, true, Engine::Color::White());
  ASSERT_EQ(list.Size(), 9u);
  const auto& topLeft = list.Quads()[0];
  EXPECT_EQ(topLeft.corners[0], (Vector2{0, 0}));
  EXPECT_EQ(topLeft.corners[2], (Vector2{4, 2}));
  EXPECT_FLOAT_EQ(topLeft.uvs[2].x, 0.2f);
  EXPECT_FLOAT_EQ(topLeft.uvs[2].y, 0.1f);
  // Quads go in row by row, so 4 is the middle one. It ends at 100 - 2 * 2 = 96 and 50 - 3 * 2 =
  // 44.
  const auto& centre = list.Quads()[4];
  EXPECT_EQ(centre.corners[0], (Vector2{4, 2}));
  EXPECT_EQ(centre.corners[2], (Vector2{96, 44}));
  // The bottom border takes 3 of 10 pixels: 1 - 0.3.
  EXPECT_FLOAT_EQ(centre.uvs[2].y, 0.7f);
  const auto& bottomRight = list.Quads()[8];
  EXPECT_EQ(bottomRight.corners[2], (Vector2{100, 50}));
  EXPECT_EQ(bottomRight.texture, 7);
  EXPECT_EQ(list.Batches().size(), 1u);
}

TEST(DrawList, SlicedBordersShrinkWhenTheRectIsSmallerThanThem) {
  DrawList list;
  list.AddSliced({}, {0, 0}, {4, 40}, PanelSprite(), 2.0f, false, Engine::Color::White());
  // Left and right borders (2 px each, 8 units at scale 2) squeeze into 4 units: no centre column.
  ASSERT_EQ(list.Size(), 6u);
  // Each side shrinks by 4 / 8, from 4 units to 2. The axes shrink separately: 6 + 2 units of
  // vertical border fit in 40 and keep their size.
  EXPECT_FLOAT_EQ(list.Quads()[0].corners[1].x, 2.0f);
  // y up: the bottom border (3 px) is the first row and samples the sprite's bottom.
  EXPECT_FLOAT_EQ(list.Quads()[0].corners[2].y, 6.0f);
  EXPECT_FLOAT_EQ(list.Quads()[0].uvs[0].y, 1.0f);
}

TEST(DrawList, UnslicedSpriteIsOneQuad) {
  DrawList list;
  Engine::Sprite plain = PanelSprite();
  plain.border = {0, 0, 0, 0};
  list.AddSliced({}, {0, 0}, {5, 5}, plain, 1.0f, true, Engine::Color::White());
  EXPECT_EQ(list.Size(), 1u);
}

}  // namespace
