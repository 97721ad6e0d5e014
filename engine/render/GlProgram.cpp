/*
 * Turns a shader's two sources into a linked GL program and remembers where its uniforms are.
 * Build compiles the vertex stage, then the fragment stage, then links; a failure at any step
 * frees what was made so far and reports the GL log. Uniform needs a successful Build before it.
 */
#include "engine/render/internal/GlProgram.h"

#include <epoxy/gl.h>

#include "engine/render/Shader.h"

namespace Engine {

namespace {

GLuint Compile(GLenum stage, const std::string& source, std::string_view versionLine,
               const std::string& path, std::string* error) {
  // GLSL wants the version directive ahead of any code, so it is prepended here.
  const std::string full = std::string(versionLine) + "\n" + source;
  const GLuint shader = glCreateShader(stage);
  const char* text = full.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte is kept, so an empty log still reads as an empty text.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  if (error) *error = path + ": " + log.c_str();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program) glDeleteProgram(program);
}

bool GlProgram::Build(const Shader& shader, std::string_view versionLine, std::string* error) {
  const GLuint vs =
      Compile(GL_VERTEX_SHADER, shader.VertexSource, versionLine, shader.VertexPath, error);
  if (!vs) return false;
  const GLuint fs =
      Compile(GL_FRAGMENT_SHADER, shader.FragmentSource, versionLine, shader.FragmentPath, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Locations bound here take effect at the next link, so this must come before it. The renderer
  // sets up its vertex array once with these same numbers for all programs.
  glBindAttribLocation(program, POSITION_ATTRIBUTE, "aPosition");
  glBindAttribLocation(program, UV_ATTRIBUTE, "aUv");
  glBindAttribLocation(program, COLOR_ATTRIBUTE, "aColor");
  glLinkProgram(program);
  // GL keeps attached shaders alive until the program goes, so the handles can be released whether
  // or not the link worked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  if (error) *error = shader.Name + ": link failed: " + log.c_str();
  glDeleteProgram(program);
  // Zero keeps the destructor from deleting the program again.
  program = 0;
  return false;
}

int GlProgram::Uniform(std::string_view name) {
  auto it = uniforms.find(std::string(name));
  if (it != uniforms.end()) return it->second;
  const std::string key(name);
  const int location = glGetUniformLocation(program, key.c_str());
  // A location of -1 for an unknown name is cached as well, so GL is asked once per name; the
  // renderer tests for it.
  uniforms.emplace(key, location);
  return location;
}

}  // namespace Engine
