// The yardstick the game is measured against: an SDL2 window with an OpenGL 3.3 core context
// (ES 3.0 where only that exists) that clears and presents, nothing else. It asks for vsync and,
// where the swap does not wait for a display, sleeps to the same 60 frames a second the game keeps.
//
//   bench_empty_window [--window WxH] [--frames N]
//
// Runs until the window closes or N frames have been presented.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;

SDL_GLContext CreateContext(SDL_Window* window, bool gles) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  return SDL_GL_CreateContext(window);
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
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window) return 3;
  SDL_GLContext context = CreateContext(window, false);
  if (!context) context = CreateContext(window, true);
  if (!context) return 3;
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(1);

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
    SDL_GL_SwapWindow(window);
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    if (spent < FRAME_SECONDS) SDL_Delay(static_cast<Uint32>((FRAME_SECONDS - spent) * 1000.0));
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
