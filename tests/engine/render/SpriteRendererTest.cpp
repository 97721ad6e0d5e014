/*
 * Checks how sprite renderers turn transforms and sprite data into quads, and how the render queue
 * selects and orders renderers and cameras. The fixture runs a headless runtime, whose world
 * receives the objects the tests create. Tests of a single renderer call Submit on a list of their
 * own, while the queue tests collect from that world.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/internal/DrawList.h"
#include "engine/render/internal/RenderQueue.h"
#include "engine/text/TextRenderer.h"

namespace {

using Engine::DrawList;
using Engine::SpriteRenderer;
using Engine::Vector2;

class SpriteRendererTest : public ::testing::Test {
 protected:
  SpriteRendererTest() {
    // 32 x 16 pixels at 16 per unit: 2 x 1 world units, pivot at the bottom-left quarter.
    sprite.pixelSize = {32, 16};
    // The pivot lies 0.25 * 2 = 0.5 units from the left edge, so an unscaled sprite at x spans x -
    // 0.5 to x + 1.5.
    sprite.pivot = {0.25f, 0.0f};
    sprite.uvMin = {0.5f, 0.0f};
    sprite.uvMax = {1.0f, 0.5f};
    sprite.texture = 3;
  }

  SpriteRenderer& Make(const char* name, Engine::Vector3 position) {
    auto& object = Engine::CreateObject(name);
    object.GetTransform().SetPosition(position);
    return object.AddComponent<SpriteRenderer>(&sprite);
  }

  // gtest builds a new fixture, and so a new runtime, for each test. The tests that expect an
  // exact list of quads or cameras rely on starting with an empty world.
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>()};
  Engine::Sprite sprite;
};

TEST_F(SpriteRendererTest, PivotSitsOnThePositionAndSizeComesFromPixelsPerUnit) {
  auto& r = Make("s", {10, 5, 0});
  r.SetColor({1, 0, 0, 0.5f});
  DrawList list;
  r.Submit(list);
  ASSERT_EQ(list.Size(), 1u);
  const auto& q = list.Quads()[0];
  EXPECT_EQ(q.corners[0], (Vector2{9.5f, 5}));   // bottom-left
  EXPECT_EQ(q.corners[2], (Vector2{11.5f, 6}));  // top-right
  EXPECT_EQ(q.uvs[0], (Vector2{0.5f, 0.5f}));    // bottom-left samples the frame's bottom row
  EXPECT_EQ(q.uvs[2], (Vector2{1.0f, 0.0f}));
  EXPECT_EQ(q.color, (Engine::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(q.texture, 3);
}

TEST_F(SpriteRendererTest, NegativeScaleAndFlipMirrorAboutThePivot) {
  auto& scaled = Make("scaled", {0, 0, 0});
  scaled.GetTransform().SetLocalScale({-1, 1, 1});
  auto& flipped = Make("flipped", {0, 0, 0});
  flipped.SetFlipX(true);
  for (SpriteRenderer* r : {&scaled, &flipped}) {
    DrawList list;
    r->Submit(list);
    const auto& q = list.Quads()[0];
    // The span -0.5 to 1.5 turns into 0.5 to -1.5, mirrored about the pivot and not about the
    // middle of the quad. The corners move but keep their uvs, so corner 0 is still the sprite's
    // left edge.
    EXPECT_EQ(q.corners[0], (Vector2{0.5f, 0})) << r->Object().Name();
    EXPECT_EQ(q.corners[1], (Vector2{-1.5f, 0})) << r->Object().Name();
    EXPECT_EQ(q.uvs[0].x, 0.5f);  // the left texel column now lies on the right
  }
}

TEST_F(SpriteRendererTest, ParentRotationAndScaleCarryTheQuad) {
  auto& parent = Engine::CreateObject("parent");
  parent.GetTransform().SetPosition({1, 1, 0});
  parent.GetTransform().SetLocalRotation(90.0f);
  parent.GetTransform().SetLocalScale({2, 2, 1});
  auto& r = Make("child", {0, 0, 0});
  // With false the child keeps its local values, so its origin lands on the parent's (1, 1) and it
  // takes on the turn and scale.
  r.GetTransform().SetParent(&parent.GetTransform(), false);
  DrawList list;
  r.Submit(list);
  const auto& q = list.Quads()[0];
  // Local bottom-right (1.5, 0) scaled by 2 and turned a quarter counter-clockwise.
  EXPECT_NEAR(q.corners[1].x, 1.0f, 1e-5f);
  // (3, 0) turned is (0, 3), and the parent's position makes it (1, 4).
  EXPECT_NEAR(q.corners[1].y, 4.0f, 1e-5f);
}

TEST_F(SpriteRendererTest, NothingIsSubmittedWithoutSpriteOrWhenInvisible) {
  auto& none = Engine::CreateObject("none").AddComponent<SpriteRenderer>();
  auto& clear = Make("clear", {0, 0, 0});
  // Zero alpha drops the quad altogether; no invisible quad goes into the list.
  clear.SetAlpha(0.0f);
  DrawList list;
  none.Submit(list);
  clear.Submit(list);
  EXPECT_TRUE(list.Empty());
}

TEST_F(SpriteRendererTest, QueueSortsBySortOrderThenCreationAndHonoursLayersAndActivity) {
  auto& camera = Engine::CreateObject("camera").AddComponent<Engine::Camera>();
  // Bit n of the mask admits layer n, so layer 1 is culled here.
  camera.SetCullingMask(0b01);
  Make("a", {1, 0, 0}).SetSortOrder(5);
  Make("b", {2, 0, 0}).SetSortOrder(-1);
  Make("c", {3, 0, 0}).SetSortOrder(5);
  // The default sort order falls between b's -1 and the 5 of a and c.
  Make("d", {4, 0, 0});
  Make("hidden", {5, 0, 0}).Object().SetActive(false);
  Make("disabled", {6, 0, 0}).SetEnabled(false);
  Make("other layer", {7, 0, 0}).SetLayer(1);
  DrawList list;
  Engine::RenderQueue::CollectWorld(runtime.GetWorld(), camera, list);
  std::vector<float> xs;
  // The left edge is 0.5 left of the position, so adding it back gives the x that identifies each
  // object.
  for (const auto& q : list.Quads()) xs.push_back(q.corners[0].x + 0.5f);
  EXPECT_EQ(xs, (std::vector<float>{2, 4, 1, 3}));
}

TEST_F(SpriteRendererTest, CamerasDrawByDepthThenCreation) {
  auto& late = Engine::CreateObject("late").AddComponent<Engine::Camera>();
  late.SetDepth(2);
  auto& first = Engine::CreateObject("first").AddComponent<Engine::Camera>();
  first.SetDepth(-1);
  auto& tie = Engine::CreateObject("tie").AddComponent<Engine::Camera>();
  tie.SetDepth(2);
  auto& off = Engine::CreateObject("off").AddComponent<Engine::Camera>();
  off.SetEnabled(false);
  const auto cameras = Engine::RenderQueue::Cameras(runtime.GetWorld());
  // Both late and tie have depth 2, so the one created first leads; the disabled camera is left
  // out.
  EXPECT_EQ(cameras, (std::vector<Engine::Camera*>{&first, &late, &tie}));
  // The main camera here is the one of lowest depth, although late was created before it.
  EXPECT_EQ(Engine::Camera::Main(), &first);
}

}  // namespace
