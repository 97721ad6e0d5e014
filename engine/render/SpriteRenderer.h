#pragma once
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace Engine {

class Material;
struct Sprite;

/// Draws a sprite at its object's transform: the sprite's pivot at the world position, its size
/// from pixels-per-unit times the world scale, rotated by the world rotation. A negative scale or
/// the flip flags mirror it. The colour tints the sprite (alpha included).
class SpriteRenderer : public Drawable {
 public:
  /// Draws nothing until a sprite is set; it has no per-frame update.
  SpriteRenderer() { SetWantsUpdate(false); }
  /// Draws `sprite` (not owned).
  explicit SpriteRenderer(const Sprite* sprite) : sprite(sprite) { SetWantsUpdate(false); }

  /// The sprite drawn, or null (draws nothing). Not owned: sprites live in the SpriteLibrary.
  const Sprite* GetSprite() const { return sprite; }
  void SetSprite(const Sprite* value) { sprite = value; }
  /// Straight-alpha tint.
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  /// The tint's alpha alone, what fades tween.
  float GetAlpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  /// Mirrors the sprite left to right about its pivot.
  bool GetFlipX() const { return flipX; }
  void SetFlipX(bool value) { flipX = value; }
  /// Mirrors the sprite top to bottom about its pivot.
  bool GetFlipY() const { return flipY; }
  void SetFlipY(bool value) { flipY = value; }
  /// Null draws with the default sprite shader. Not owned.
  Material* GetMaterial() const { return material; }
  void SetMaterial(Material* value) { material = value; }

  void Submit(DrawList& out) const override;

 private:
  const Sprite* sprite = nullptr;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  Material* material = nullptr;
};

}  // namespace Engine
