#pragma once
// What the two yardstick windows (empty_window.cpp, quad_window.cpp) share: their arguments, an
// SDL2 window with an OpenGL 3.3 core context (ES 3.0 where only that exists) and vsync, and a
// loop that clears, draws, presents and, where the swap does not wait for a display, sleeps to
// the same 60 frames a second the game keeps. Nothing of the engine: they measure the bare cost.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace BareWindow {

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool gles = false;
};

struct Arguments {
  int width = 540;
  int height = 960;
  long frames = 0;
};

/// False (after the usage line) when an argument is not `--window WxH` or `--frames N`.
inline bool Parse(int argc, char** argv, Arguments& out) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &out.width, &out.height) != 2) return false;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      out.frames = std::atol(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--window WxH] [--frames N]\n", argv[0]);
      return false;
    }
  }
  return true;
}

inline SDL_GLContext CreateContext(SDL_Window* window, bool gles) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  return SDL_GL_CreateContext(window);
}

/// The window and its current context, or false.
inline bool Open(const char* title, const Arguments& args, Window& out) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  out.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, args.width,
                                args.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!out.window) return false;
  out.context = CreateContext(out.window, false);
  if (!out.context) {
    out.gles = true;
    out.context = CreateContext(out.window, true);
  }
  if (!out.context) return false;
  SDL_GL_MakeCurrent(out.window, out.context);
  SDL_GL_SetSwapInterval(1);
  return true;
}

/// Presents frames until the window closes or `frames` have been presented (0: no end), each
/// cleared to the sky's colour and then given to `draw`.
template <typename Draw>
void Run(const Window& w, long frames, Draw draw) {
  constexpr double FRAME_SECONDS = 1.0 / 60.0;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  bool quit = false;
  for (long presented = 0; !quit && (frames == 0 || presented < frames); ++presented) {
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) quit = true;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(w.window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.56f, 0.83f, 0.94f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    draw();
    SDL_GL_SwapWindow(w.window);
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    if (spent < FRAME_SECONDS) SDL_Delay(static_cast<Uint32>((FRAME_SECONDS - spent) * 1000.0));
  }
}

inline void Close(const Window& w) {
  if (w.context) SDL_GL_DeleteContext(w.context);
  if (w.window) SDL_DestroyWindow(w.window);
  SDL_Quit();
}

}  // namespace BareWindow
