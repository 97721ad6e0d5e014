// The yardstick the game is measured against: an SDL2 window with an OpenGL 3.3 core context
// (ES 3.0 where only that exists) that clears and presents, nothing else. It asks for vsync and,
// where the swap does not wait for a display, sleeps to the same 60 frames a second the game keeps.
//
//   bench_empty_window [--window WxH] [--frames N]
//
// Runs until the window closes or N frames have been presented.
#include "BareWindow.h"

int main(int argc, char** argv) {
  BareWindow::Arguments args;
  if (!BareWindow::Parse(argc, argv, args)) return 2;
  BareWindow::Window window;
  if (!BareWindow::Open("empty", args, window)) return 3;
  BareWindow::Run(window, args.frames, [] {});
  BareWindow::Close(window);
  return 0;
}
