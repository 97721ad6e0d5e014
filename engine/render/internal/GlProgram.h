#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

struct Shader;

/// One linked GL program made from a registered Shader, with its uniform locations cached.
/// Needs a current GL context for its whole life.
class GlProgram {
 public:
  /// Attribute slots every shader's vertex inputs are bound to.
  static constexpr unsigned POSITION_ATTRIBUTE = 0;
  static constexpr unsigned UV_ATTRIBUTE = 1;
  static constexpr unsigned COLOR_ATTRIBUTE = 2;

  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  /// Compiles and links `shader` behind `versionLine`; false with the compiler's log in `error`.
  bool Build(const Shader& shader, std::string_view versionLine, std::string* error);
  unsigned Id() const { return program; }
  /// -1 when the shader has no such (active) uniform.
  int Uniform(std::string_view name);

 private:
  unsigned program = 0;
  std::unordered_map<std::string, int> uniforms;
};

}  // namespace Engine
