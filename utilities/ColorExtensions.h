#pragma once
#include <string_view>

namespace Engine {
class Material;
class SceneObject;
class SpriteRenderer;
class UiGraphic;
}  // namespace Engine

namespace Utilities {

/// Opacity changes that keep red, green and blue as they are.
class ColorExtensions {
 public:
  ColorExtensions() = delete;

  /// The material property that holds its main colour.
  static constexpr std::string_view MAIN_COLOR_PROPERTY = "_Color";

  static void SetAlpha(Engine::Material& material, float alpha);
  static void SetAlpha(Engine::SpriteRenderer& renderer, float alpha);
  static void SetAlpha(Engine::UiGraphic& graphic, float alpha);
  /// Every sprite renderer, then every UI graphic, on `object` and its active descendants
  /// (inactive ones and their subtrees are skipped).
  static void SetAlphasInChildren(Engine::SceneObject& object, float alpha);
};

}  // namespace Utilities
