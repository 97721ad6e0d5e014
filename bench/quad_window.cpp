// The least a drawing program can cost: the empty window of empty_window.cpp that also draws one
// textured quad, blended, through one program (the game's sprite shaders) every frame. What it
// costs beyond the empty window is the driver's price of drawing at all (its shader compiler
// and rasteriser code, their heap), which no program that draws can go below.
//
//   bench_quad_window [--window WxH] [--frames N]
//
// Runs until the window closes or N frames have been presented.
#include <string>
#include <vector>

#include "BareWindow.h"

namespace {

constexpr int TEXTURE_SIZE = 16;

constexpr const char* VERTEX = R"(
precision highp float;
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* FRAGMENT = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, vUv) * vColor;
  fragColor = vec4(c.rgb * c.a, c.a);
}
)";

GLuint Compile(GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

GLuint BuildProgram(bool gles) {
  const std::string version = gles ? "#version 300 es\n" : "#version 330 core\n";
  const GLuint vs = Compile(GL_VERTEX_SHADER, version + VERTEX);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, version + FRAGMENT);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glBindAttribLocation(program, 0, "aPosition");
  glBindAttribLocation(program, 1, "aUv");
  glBindAttribLocation(program, 2, "aColor");
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  return ok == GL_TRUE ? program : 0;
}

}  // namespace

int main(int argc, char** argv) {
  BareWindow::Arguments args;
  if (!BareWindow::Parse(argc, argv, args)) return 2;
  BareWindow::Window window;
  if (!BareWindow::Open("quad", args, window)) return 3;

  const GLuint program = BuildProgram(window.gles);
  if (!program) return 3;
  std::vector<unsigned char> pixels(TEXTURE_SIZE * TEXTURE_SIZE * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, TEXTURE_SIZE, TEXTURE_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // Position, uv, colour: the game's vertex layout.
  const float vertices[] = {-0.5f, -0.5f, 0, 1, 1, 1, 1, 0.8f, 0.5f,  -0.5f, 1, 1, 1, 1, 1, 0.8f,
                            0.5f,  0.5f,  1, 0, 1, 1, 1, 0.8f, -0.5f, 0.5f,  0, 0, 1, 1, 1, 0.8f};
  const unsigned indices[] = {0, 1, 2, 0, 2, 3};
  GLuint vao = 0;
  GLuint buffers[2] = {0, 0};
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glUseProgram(program);
  glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE, identity);
  glUniform1i(glGetUniformLocation(program, "_MainTex"), 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  BareWindow::Run(window, args.frames,
                  [] { glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr); });
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &vao);
  glDeleteTextures(1, &texture);
  glDeleteProgram(program);
  BareWindow::Close(window);
  return 0;
}
