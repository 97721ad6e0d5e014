#pragma once
#include "engine/ui/UiGraphic.h"

namespace Engine {

struct Sprite;

/// A sprite (or, with none, a plain rectangle of its colour) stretched over the element's
/// rectangle. A sprite with a nine-slice border keeps its corners unscaled and stretches the
/// edges and the middle. The sprite is not owned (it lives in the SpriteLibrary).
class UiImage : public UiGraphic {
 public:
  UiImage() = default;
  /// An image of `sprite` (null: a plain rectangle).
  explicit UiImage(const Sprite* sprite) : sprite(sprite) {}

  /// The sprite drawn, or null.
  const Sprite* GetSprite() const { return sprite; }
  /// Draws `s` instead (null: a plain rectangle).
  void SetSprite(const Sprite* s) { sprite = s; }
  /// Layout units per sprite pixel for the unscaled border of a nine-slice sprite.
  float BorderScale = 1.0f;
  /// A borderless image stretched over the whole 9:16 area that goes on over the rest of the
  /// window too (a window's dim over the scenery that fills a wide or tall screen).
  bool FillsWindow = false;

  void Paint(UiPainter& painter, float groupAlpha) const override;

 private:
  const Sprite* sprite = nullptr;
};

}  // namespace Engine
