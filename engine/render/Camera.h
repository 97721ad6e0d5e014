#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Material;

/// What a camera does to its viewport before drawing.
enum class CameraClear { SolidColor, Nothing };

/// An orthographic view of the world: centred on its object's world position (x, y; rotation is
/// not used), `OrthographicSize` world units from the centre to the top edge, always 9:16 like the
/// letterboxed screen area. A camera that fills the window draws the same view at the same scale
/// and goes on drawing the world beyond it, out to the window's edges, instead of leaving the
/// letterbox bars black; the UI stays in the 9:16 area. Cameras draw in `Depth` order (lower first;
/// ties in creation order). A camera with post passes renders into a texture that each pass draws,
/// through its material, into the next one, the last onto the screen; ImageEffect components on the
/// camera's object run after the listed materials.
class Camera : public Component {
 public:
  /// Width over height of every camera's view.
  static constexpr float ASPECT = 9.0f / 16.0f;

  /// A camera of orthographic size 5 that clears to black and sees every layer.
  Camera() { SetWantsUpdate(false); }

  /// Half the visible height, world units.
  float GetOrthographicSize() const { return orthographicSize; }
  void SetOrthographicSize(float size) { orthographicSize = size; }
  /// Drawing order among cameras, lower first.
  float GetDepth() const { return depth; }
  void SetDepth(float value) { depth = value; }
  /// What a SolidColor camera clears its viewport to.
  Color GetBackgroundColor() const { return backgroundColor; }
  void SetBackgroundColor(Color c) { backgroundColor = c; }
  /// Whether the camera clears before drawing (an overlay camera draws over the one before).
  CameraClear GetClearMode() const { return clearMode; }
  void SetClearMode(CameraClear mode) { clearMode = mode; }
  /// Whether the world is drawn out to the window's edges around the 9:16 view.
  bool GetFillsWindow() const { return fillsWindow; }
  void SetFillsWindow(bool on) { fillsWindow = on; }
  /// Bit n set: drawables of layer n are drawn.
  std::uint32_t GetCullingMask() const { return cullingMask; }
  void SetCullingMask(std::uint32_t mask) { cullingMask = mask; }

  /// Full-screen passes after the camera has drawn, in order. Not owned.
  void AddPostPass(Material* material);
  /// Takes `material` out of the passes; nothing when it is not one of them.
  void RemovePostPass(Material* material);
  /// The passes in drawing order.
  const std::vector<Material*>& PostPasses() const { return postPasses; }

  /// The camera's centre in world units.
  Vector2 Center() const;
  /// The visible width and height in world units.
  Vector2 ViewSize() const { return {2.0f * orthographicSize * ASPECT, 2.0f * orthographicSize}; }

  /// World point to the viewport: (0, 0) bottom-left, (1, 1) top-right of the 9:16 area.
  Vector2 WorldToViewport(Vector3 world) const;
  /// The inverse of WorldToViewport, on the camera's plane (z 0).
  Vector3 ViewportToWorld(Vector2 viewport) const;
  /// World point to layout units (1080 x 1920, origin top-left, y down) and back.
  Vector2 WorldToLayout(Vector3 world) const;
  /// The inverse of WorldToLayout, on the camera's plane (z 0).
  Vector3 LayoutToWorld(Vector2 layout) const;
  /// A window pixel (pointer position) to the world, through the letterbox.
  Vector3 ScreenToWorld(Vector2 windowPixel) const;
  /// World to clip space, column-major 4x4 (what the vertex shader multiplies by). `extent` is
  /// how many times wider and taller than the 9:16 view the drawn area is (a window-filling
  /// camera's whole window).
  std::array<float, 16> ViewProjection(Vector2 extent = {1.0f, 1.0f}) const;

  /// The first active and enabled camera of the current world, lowest depth first; or null.
  static Camera* Main();

 private:
  float orthographicSize = 5.0f;
  float depth = 0.0f;
  Color backgroundColor = Color::Black();
  CameraClear clearMode = CameraClear::SolidColor;
  bool fillsWindow = false;
  std::uint32_t cullingMask = 0xffffffffu;
  std::vector<Material*> postPasses;
};

}  // namespace Engine
