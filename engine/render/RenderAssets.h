#pragma once
#include <filesystem>
#include <optional>

#include "engine/assets/AssetError.h"

namespace Engine {

/// Loads what drawing needs from an assets directory: every sprite sheet of sprites/, the shader
/// list of shaders/ and fonts/game.ttf as the default font. Headless too. The game refuses to
/// start when this returns an error.
std::optional<AssetError> LoadRenderAssets(const std::filesystem::path& assetsDirectory);

}  // namespace Engine
