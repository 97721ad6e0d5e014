/*
 * Puts the camera, sky and scenery behind a menu into the world. Build makes two roots: the camera
 * with the sky as its child, and a scenery object that holds the clouds, ground, hills and, on
 * request, the title stack. Heights in the world are measured from the camera's lower edge, which
 * GroundBottom gives, and layering rests on the sort orders. GroundTop gives the same ground
 * height in layout units, so that interface elements can stand on the strip.
 */
#include "scenes/title/TitleBackdrop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/UiPalette.h"
#include "common/access/AccessSettings.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "utilities/SpriteAnimator.h"

namespace Scenes {

namespace {

using Engine::SceneObject;
using Engine::Vector3;

constexpr float CAMERA_Z = -10.0f;
// Wide enough for the widest window: the camera draws the world out to the window's edges.
constexpr Vector3 SKY_SCALE{160.0f, 8.0f, 1.0f};
// Layers from back to front: sky, clouds, hills, ground, stack. The scenery sprites share z = 0,
// so these numbers alone decide what covers what.
constexpr int SKY_SORT = -100;
constexpr int CLOUD_SORT = -95;
constexpr int HILL_SORT = -90;
constexpr int GROUND_SORT = -80;
constexpr int STACK_SORT = -70;
constexpr float LAYOUT_HEIGHT = 1920.0f;
// The portrait view is 6.75 units wide, but the camera fills the window around it: the ground
// and the hills run GROUND_REACH units either way (a 32:9 screen), and earth goes on under the
// bottom edge for windows taller than 9:16.
constexpr int GROUND_REACH = 24;
// With the lower edge at -6, the lowest row is centred on -13.5 and earth reaches down to -14.
constexpr int EARTH_BELOW = 8;
constexpr float HILL_WIDTH = 2.0f;
// 24 hills, 2 units apart, have centres from -23 to 23 and so span the same 48 units as the
// ground's reach; a change of HILL_WIDTH needs a new count.
constexpr int HILL_COUNT = GROUND_REACH;
// A fixed mix of the grass tops, so that both screens always look the same; the middle seven
// cells (the portrait view) start the pattern.
constexpr int GRASS_PATTERN[] = {0, 2, 1, 0, 4, 1, 3};
// Must equal the number of entries in GRASS_PATTERN, because Wrap's result is used as an index
// into it.
constexpr int PATTERN_LENGTH = 7;
constexpr int PATTERN_START = -3;
constexpr float STACK_X = 2.55f;
constexpr float STACK_BLINK_INTERVAL = 0.5f;

// `drift` is a signed distance along x and `seconds` the time for one way. The first cloud glides
// from -1.6 to -0.9 in 7 seconds, then back.
struct Cloud {
  const char* sprite;
  Vector3 position;
  float drift;
  float seconds;
};
constexpr Cloud CLOUDS[] = {
    {"cloud_0", {-1.6f, 4.6f, 0.0f}, 0.7f, 7.0f},
    {"cloud_1", {1.9f, 3.7f, 0.0f}, -0.5f, 5.0f},
    {"cloud_0", {0.6f, 1.2f, 0.0f}, 0.4f, 9.0f},
    // Beyond the portrait view, for windows wider than it.
    {"cloud_1", {-6.2f, 3.2f, 0.0f}, 0.5f, 8.0f},
    {"cloud_0", {6.8f, 4.9f, 0.0f}, -0.6f, 6.0f},
    {"cloud_0", {-10.4f, 5.0f, 0.0f}, -0.4f, 7.5f},
    {"cloud_1", {10.9f, 2.1f, 0.0f}, 0.6f, 9.5f},
    {"cloud_0", {-14.8f, 2.4f, 0.0f}, 0.5f, 6.5f},
    {"cloud_1", {15.6f, 4.2f, 0.0f}, -0.5f, 8.5f},
    {"cloud_0", {-19.5f, 4.0f, 0.0f}, 0.4f, 7.0f},
    {"cloud_1", {20.3f, 3.0f, 0.0f}, -0.4f, 9.0f},
};

// In C++ the remainder of a negative value is negative, so the length is added and the remainder
// taken again: -1 with length 7 gives 6, and -21 gives 0. `length` must be positive.
int Wrap(int value, int length) {
  return ((value % length) + length) % length;
}

float GroundBottom() {
  return -TitleBackdrop::CAMERA_SIZE;
}

SceneObject& Sprite(SceneObject& parent, const std::string& name, const char* sprite,
                    Vector3 position, int sortOrder) {
  SceneObject& object = parent.CreateChild(name);
  object.GetTransform().SetLocalPosition(position);
  object.AddComponent<Engine::SpriteRenderer>(Engine::SpriteLibrary::Find(sprite))
      .SetSortOrder(sortOrder);
  return object;
}

void BuildGround(SceneObject& scenery, int rows) {
  for (int row = -EARTH_BELOW; row < rows; ++row) {
    // The half unit turns a row's lower edge into its centre: row 0 lies at -5.5, row 1 at -4.5.
    const float y = GroundBottom() + 0.5f + static_cast<float>(row);
    // Grass goes on the uppermost row alone. `rows` has to be at least 1, which Build sees to, or
    // the grass would sink below the screen's edge.
    const bool top = row == rows - 1;
    for (int x = -GROUND_REACH; x <= GROUND_REACH; ++x) {
      // Column 0 is x = -3, so x from -3 to 3 shows the pattern once; x = -4 wraps round to its
      // last entry.
      const int column = x - PATTERN_START;
      const std::string sprite =
          top ? "wall_top_" + std::to_string(GRASS_PATTERN[Wrap(column, PATTERN_LENGTH)])
              : "wall_inner_" + std::to_string(Wrap(column, 3));
      Sprite(scenery, "Ground", sprite.c_str(), {static_cast<float>(x), y, 0.0f}, GROUND_SORT);
    }
  }
  const float hillY = GroundBottom() + static_cast<float>(rows) + 0.5f;
  for (int i = 0; i < HILL_COUNT; ++i) {
    const float x = (static_cast<float>(i) - (HILL_COUNT - 1) * 0.5f) * HILL_WIDTH;
    Sprite(scenery, "Hill", "bg_hills", {x, hillY, 0.0f}, HILL_SORT);
  }
}

void BuildClouds(SceneObject& scenery) {
  for (const Cloud& cloud : CLOUDS) {
    SceneObject& object = Sprite(scenery, "Cloud", cloud.sprite, cloud.position, CLOUD_SORT);
    // With reduced motion the cloud is already placed and simply stays where it is.
    if (Common::Access::AccessSettings::ReducedMotion()) continue;
    Engine::Tweens::LocalMoveX(object.GetTransform(), cloud.position.x + cloud.drift, cloud.seconds)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(Engine::INFINITE_LOOPS, Engine::LoopType::Yoyo);
  }
}

void BuildStack(SceneObject& scenery, int rows) {
  const std::vector<const Engine::Sprite*> frames = Engine::SpriteLibrary::Frames("title_stack");
  if (frames.empty()) return;
  SceneObject& stack = scenery.CreateChild("TitleStack");
  const float height = frames.front()->WorldSize().y;
  // Half the first frame's height above the ground, so a centred sprite rests its feet on the
  // grass.
  stack.GetTransform().SetLocalPosition(
      {STACK_X, GroundBottom() + static_cast<float>(rows) + height * 0.5f, 0.0f});
  stack.AddComponent<Engine::SpriteRenderer>(frames.front()).SetSortOrder(STACK_SORT);
  stack.AddComponent<Utilities::SpriteAnimator>(frames, STACK_BLINK_INTERVAL);
}

}  // namespace

float TitleBackdrop::GroundTop(int groundRows) {
  // One row is 1920 / 12 = 160 layout units. The clamp matches the one in Build: 0 rows count as 1
  // in both.
  return LAYOUT_HEIGHT / (2.0f * CAMERA_SIZE) * static_cast<float>(std::max(1, groundRows));
}

void TitleBackdrop::Build(Engine::World& world, int groundRows, bool withStack) {
  const int rows = std::max(1, groundRows);
  SceneObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.GetTransform().SetPosition({0.0f, 0.0f, CAMERA_Z});
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  camera.SetOrthographicSize(CAMERA_SIZE);
  // Shows wherever no sky sprite is drawn, so a missing "bg_sky" still leaves a sky-coloured
  // screen.
  camera.SetBackgroundColor(Common::UiPalette::SKY);
  camera.SetFillsWindow(true);
  if (const Engine::Sprite* sky = Engine::SpriteLibrary::Find("bg_sky")) {
    SceneObject& background = cameraObject.CreateChild("Sky");
    background.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    background.GetTransform().SetLocalScale(SKY_SCALE);
    background.AddComponent<Engine::SpriteRenderer>(sky).SetSortOrder(SKY_SORT);
  }

  SceneObject& scenery = world.CreateObject("Scenery");
  BuildClouds(scenery);
  BuildGround(scenery, rows);
  if (withStack) BuildStack(scenery, rows);
}

}  // namespace Scenes
