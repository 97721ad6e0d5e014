#pragma once
#include <filesystem>
#include <optional>

#include "engine/assets/AssetError.h"

namespace Engine {

/// Loads what drawing needs from an assets directory: every sprite sheet of sprites/, the shader
/// list of shaders/ and fonts/game.ttf as the default font. Headless too. The game refuses to
/// start when this returns an error.
std::optional<AssetError> LoadRenderAssets(const std::filesystem::path& assetsDirectory);

/// The two halves of LoadRenderAssets: the shaders, which the renderer needs when the window
/// opens, and the pictures (sprites, font), which nothing needs before the first scene is built.
/// The pictures may load on another thread while the window opens, as long as nothing else
/// touches the sprite, texture or font registries meanwhile.
std::optional<AssetError> LoadShaderAssets(const std::filesystem::path& assetsDirectory);
/// The pictures half of LoadRenderAssets: sprite sheets, the default font and the message
/// catalogues that the texts drawn in it come from.
std::optional<AssetError> LoadPictureAssets(const std::filesystem::path& assetsDirectory);

}  // namespace Engine
