// The least a drawing program can cost: the empty window of empty_window.cpp that also draws one
// textured quad, blended, through one program (the game's sprite shaders) every frame. What it
// costs beyond the empty window is the driver's price of drawing at all (its shader compiler
// and rasteriser code, their heap), which no program that draws can go below.
//
//   bench_quad_window [--window WxH] [--frames N]
//
// Runs until the window closes or N frames have been presented.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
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

SDL_GLContext CreateContext(SDL_Window* window, bool gles) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  return SDL_GL_CreateContext(window);
}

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
  int width = 540;
  int height = 960;
  long frames = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::atol(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--window WxH] [--frames N]\n", argv[0]);
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 3;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("quad", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window) return 3;
  bool gles = false;
  SDL_GLContext context = CreateContext(window, false);
  if (!context) {
    gles = true;
    context = CreateContext(window, true);
  }
  if (!context) return 3;
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(1);

  const GLuint program = BuildProgram(gles);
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

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  bool quit = false;
  for (long presented = 0; !quit && (frames == 0 || presented < frames); ++presented) {
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) quit = true;
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.56f, 0.83f, 0.94f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    SDL_GL_SwapWindow(window);
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    if (spent < FRAME_SECONDS) SDL_Delay(static_cast<Uint32>((FRAME_SECONDS - spent) * 1000.0));
  }
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &vao);
  glDeleteTextures(1, &texture);
  glDeleteProgram(program);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
