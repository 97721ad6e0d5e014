/*
 * Loads what drawing needs by running the sprite, font, localization and shader loaders in turn.
 * The first error ends the run and goes back to the caller, so the steps after it are skipped.
 */
#include "engine/render/RenderAssets.h"

#include "engine/render/Shader.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/text/Font.h"
#include "engine/text/Localization.h"

namespace Engine {

std::optional<AssetError> LoadRenderAssets(const std::filesystem::path& assetsDirectory) {
  // Pictures go first: when both halves are broken, the picture error is the one reported.
  if (auto error = LoadPictureAssets(assetsDirectory)) return error;
  return LoadShaderAssets(assetsDirectory);
}

std::optional<AssetError> LoadShaderAssets(const std::filesystem::path& assetsDirectory) {
  return ShaderLibrary::LoadDirectory(assetsDirectory / "shaders");
}

std::optional<AssetError> LoadPictureAssets(const std::filesystem::path& assetsDirectory) {
  if (auto error = SpriteLibrary::LoadDirectory(assetsDirectory / "sprites")) return error;
  const std::filesystem::path fontPath = assetsDirectory / "fonts" / "game.ttf";
  std::string fontError;
  auto font = Font::LoadFile(fontPath, &fontError);
  if (!font) return AssetError{fontPath.string(), 0, fontError};
  // Reached only with a loaded font, so a failed load leaves the default font as it was.
  Font::SetDefault(std::move(font));
  return Localization::LoadDirectory(assetsDirectory / "lang");
}

}  // namespace Engine
