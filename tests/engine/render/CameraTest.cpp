/*
 * Checks the conversions between world, viewport, layout, screen and clip space for one camera,
 * mostly at the corners and centre of its view. The camera sits at (3, 4) with an orthographic
 * size of 8, so the view is 16 high and 9 wide and covers x -1.5 to 7.5 and y -4 to 12. The
 * expected numbers below come from these bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace {

using Engine::Screen;
using Engine::Vector2;

class CameraTest : public ::testing::Test {
 protected:
  // The runtime member is already built when this body runs, so the camera object can be created
  // here.
  CameraTest() {
    auto& object = Engine::CreateObject("camera");
    object.GetTransform().SetPosition({3, 4, -10});
    camera = &object.AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(8.0f);
  }
  // The window size is static and one test changes it; putting it back keeps later tests on a 9:16
  // window.
  ~CameraTest() override { Screen::SetWindowSize({540, 960}); }

  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>()};
  Engine::Camera* camera = nullptr;
};

TEST_F(CameraTest, OrthographicSizeIsHalfTheHeightAndTheViewIsNineBySixteen) {
  EXPECT_FLOAT_EQ(camera->ViewSize().y, 16.0f);
  EXPECT_FLOAT_EQ(camera->ViewSize().x, 9.0f);
  EXPECT_EQ(camera->WorldToViewport({3, 4, 0}), (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(camera->WorldToViewport({7.5f, 12, 0}), (Vector2{1.0f, 1.0f}));
  // Viewport (0, 0) is the bottom left corner: 3 - 4.5 = -1.5 and 4 - 8 = -4.
  const Engine::Vector3 back = camera->ViewportToWorld({0, 0});
  EXPECT_FLOAT_EQ(back.x, -1.5f);
  EXPECT_FLOAT_EQ(back.y, -4.0f);
}

TEST_F(CameraTest, WorldToLayoutHasItsOriginTopLeftWithYDown) {
  // The top of the view, y = 12, maps to layout y 0, and the bottom, y = -4, to 1920.
  EXPECT_EQ(camera->WorldToLayout({-1.5f, 12, 0}), (Vector2{0, 0}));
  EXPECT_EQ(camera->WorldToLayout({7.5f, -4, 0}), (Vector2{1080, 1920}));
  const Engine::Vector3 w = camera->LayoutToWorld({540, 960});
  EXPECT_FLOAT_EQ(w.x, 3.0f);
  EXPECT_FLOAT_EQ(w.y, 4.0f);
}

TEST_F(CameraTest, ScreenPointsGoThroughTheLetterbox) {
  // A landscape window: the 9:16 area is 270 x 480 in the middle of 800 x 480.
  Screen::SetWindowSize({800, 480});
  const Engine::PixelRect box = Screen::Letterbox();
  // The area is 480 * 9 / 16 = 270 wide, which leaves (800 - 270) / 2 = 265 on either side.
  EXPECT_FLOAT_EQ(box.x, 265.0f);
  EXPECT_FLOAT_EQ(box.width, 270.0f);
  const Engine::Vector3 topLeft = camera->ScreenToWorld({265, 0});
  EXPECT_FLOAT_EQ(topLeft.x, -1.5f);
  EXPECT_FLOAT_EQ(topLeft.y, 12.0f);
  const Engine::Vector3 centre = camera->ScreenToWorld({400, 240});
  EXPECT_FLOAT_EQ(centre.x, 3.0f);
  EXPECT_FLOAT_EQ(centre.y, 4.0f);
}

TEST_F(CameraTest, ViewProjectionMapsTheViewOntoClipSpace) {
  const auto m = camera->ViewProjection();
  const auto clip = [&m](float x, float y) {
    // The matrix is stored by columns, so the translation is in elements 12 and 13. The z terms
    // are left out because the points lie at z = 0.
    return Vector2{m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13]};
  };
  const auto expectNear = [](Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  };
  expectNear(clip(3, 4), {0, 0});
  // The corner is 4.5 right of the centre and 8 above it, exactly half the view each way, which
  // gives 1 on both axes.
  expectNear(clip(7.5f, 12), {1, 1});
  expectNear(clip(-1.5f, -4), {-1, -1});
}

TEST_F(CameraTest, PostPassesKeepTheirOrder) {
  const Engine::Shader shader{"Test/Pass", "", "", "", ""};
  Engine::Material first(shader);
  Engine::Material second(shader);
  Engine::Material* a = &first;
  Engine::Material* b = &second;
  camera->AddPostPass(a);
  camera->AddPostPass(b);
  // A null pass is ignored and does not take a place in the list.
  camera->AddPostPass(nullptr);
  EXPECT_EQ(camera->PostPasses(), (std::vector<Engine::Material*>{a, b}));
  camera->RemovePostPass(a);
  EXPECT_EQ(camera->PostPasses(), (std::vector<Engine::Material*>{b}));
}

}  // namespace
