/*
 * Maps points between world, viewport, layout and window space by chaining steps: a window pixel
 * becomes layout units, then viewport fractions, then a world position. The centre is read from
 * the object's transform at each call, so nothing here goes stale when the camera moves.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace Engine {

void Camera::AddPostPass(Material* material) {
  if (material) postPasses.push_back(material);
}

// Erases every occurrence, since AddPostPass accepts the same material twice.
void Camera::RemovePostPass(Material* material) {
  std::erase(postPasses, material);
}

Vector2 Camera::Center() const {
  const Vector3 p = Object().GetTransform().Position();
  return {p.x, p.y};
}

Vector2 Camera::WorldToViewport(Vector3 world) const {
  const Vector2 c = Center();
  const Vector2 view = ViewSize();
  return {(world.x - c.x) / view.x + 0.5f, (world.y - c.y) / view.y + 0.5f};
}

Vector3 Camera::ViewportToWorld(Vector2 viewport) const {
  const Vector2 c = Center();
  const Vector2 view = ViewSize();
  return {c.x + (viewport.x - 0.5f) * view.x, c.y + (viewport.y - 0.5f) * view.y, 0.0f};
}

Vector2 Camera::WorldToLayout(Vector3 world) const {
  const Vector2 v = WorldToViewport(world);
  // With size 5 the view is 10 units high: a point 5 above the centre has viewport y 1 and so
  // layout y 0, the top edge.
  return {v.x * Screen::LAYOUT_WIDTH, (1.0f - v.y) * Screen::LAYOUT_HEIGHT};
}

Vector3 Camera::LayoutToWorld(Vector2 layout) const {
  return ViewportToWorld(
      {layout.x / Screen::LAYOUT_WIDTH, 1.0f - layout.y / Screen::LAYOUT_HEIGHT});
}

Vector3 Camera::ScreenToWorld(Vector2 windowPixel) const {
  return LayoutToWorld(Screen::WindowToLayout(windowPixel));
}

std::array<float, 16> Camera::ViewProjection(Vector2 extent) const {
  const Vector2 c = Center();
  const Vector2 view{ViewSize().x * extent.x, ViewSize().y * extent.y};
  // A larger extent lowers the scale, so more world shows at the same size. An empty view gives
  // scale 0 instead of a division by zero.
  const float sx = view.x > 0 ? 2.0f / view.x : 0.0f;
  const float sy = view.y > 0 ? 2.0f / view.y : 0.0f;
  return {sx,        0,         0,  0,  //
          0,         sy,        0,  0,  //
          0,         0,         -1, 0,  //
          -c.x * sx, -c.y * sy, 0,  1};
}

Camera* Camera::Main() {
  if (!World::HasCurrent()) return nullptr;
  Camera* best = nullptr;
  // The strict comparison keeps the first camera found when depths are equal.
  for (Camera* camera : World::Current().FindComponents<Camera>())
    if (camera->Enabled() && (!best || camera->depth < best->depth)) best = camera;
  return best;
}

}  // namespace Engine
