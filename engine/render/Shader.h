#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/AssetError.h"

namespace Engine {

/// A shader known by its name ("Sprites/Default", "GlitchShader/GlitchEffect"): the GLSL sources
/// of its two stages, read at load time. Sources are GLSL ES 3.00 compatible bodies without a
/// `#version` line; the renderer prepends the one its context needs.
struct Shader {
  /// The name materials ask for it by.
  std::string Name;
  /// GLSL of the vertex stage, without its `#version` line.
  std::string VertexSource;
  /// GLSL of the fragment stage, without its `#version` line.
  std::string FragmentSource;
  /// Where the sources came from, for compile errors.
  std::string VertexPath;
  /// Where the fragment source came from, for compile errors.
  std::string FragmentPath;
};

/// The shaders by name. Every *.toml in the shader directory maps names to source files:
///   [shaders."GlitchShader/GlitchEffect"]
///   vertex = "blit.vert"
///   fragment = "glitch.frag"
/// so a new effect adds its own .toml beside its sources. Works headless (no GL needed).
class ShaderLibrary {
 public:
  /// The name of the shader sprites, text and UI draw with when they name no material.
  static constexpr std::string_view DEFAULT_SHADER = "Sprites/Default";

  /// Loads every *.toml of `directory` (sorted); stops at the first broken one.
  static std::optional<AssetError> LoadDirectory(const std::filesystem::path& directory);
  /// Registers a shader from sources in memory (tests, generated shaders).
  static void Register(Shader shader);
  /// The shader named `name`, or null. Pointers stay valid until Reset.
  static const Shader* Find(std::string_view name);
  /// Forgets every shader (tests); pointers from Find dangle afterwards.
  static void Reset();
};

}  // namespace Engine
