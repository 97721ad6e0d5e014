#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/RenderImage.h"

namespace Engine {

/// A post-processing step on a camera's object. Once per rendered frame, after the camera (and its
/// listed post passes) drew, the renderer hands it the picture so far and where the result goes;
/// it must draw one into the other, normally with Graphics::Blit through its own material. Never
/// called headless (nothing is rendered there). Effects run in component order.
class ImageEffect : public Component {
 public:
  /// Draws `source` (the picture so far) into `destination`, changed as the effect wants.
  virtual void OnRenderImage(const RenderImage& source, const RenderImage& destination) = 0;

  /// Whether drawing through the effect now would change the picture at all. One that would not
  /// is left out of the frame, and the camera then needs no off-screen picture for it. Asked
  /// before every rendered frame.
  virtual bool ChangesPicture() const { return true; }
  /// Whether the effect's output moves by itself (noise over time) while the picture under it and
  /// its settings stay the same: then every frame is drawn again.
  virtual bool IsAnimated() const { return true; }
  /// A digest of the settings that shape the effect's look: when it changes, the frame is drawn
  /// again even though nothing under the effect moved.
  virtual std::uint64_t SettingsDigest() const { return 0; }
  /// Whether each output pixel comes from the same input pixel alone (a vignette): a frame that
  /// changes in one place can then be drawn through the effect only there.
  virtual bool KeepsPixelsInPlace() const { return false; }
  /// Whether the effect now only scales each pixel's colour by a factor that depends on the
  /// pixel's place alone (a vignette). On a camera that clears to an opaque colour and has no
  /// other pass, such an effect is drawn straight over the camera's picture with OnRenderShade,
  /// with no off-screen picture and no pass.
  virtual bool DrawsAsShade() const { return false; }
  /// Draws the shade over `destination`, normally with Graphics::Shade; only called while
  /// DrawsAsShade holds.
  virtual void OnRenderShade(const RenderImage& destination) { (void)destination; }
};

}  // namespace Engine
