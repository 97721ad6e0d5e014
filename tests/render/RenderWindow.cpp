/*
 * Reads the environment to recognise a CI run and to choose the video driver for the small window.
 */
#include "tests/render/RenderWindow.h"

#include <stdlib.h>

#include <cstdlib>

namespace StackstepTests {

bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

std::unique_ptr<Engine::SdlPlatform> OpenSmallWindow(std::string& error) {
  // The last argument 0 keeps an SDL_VIDEODRIVER that is already set.
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Engine::SdlPlatformOptions options;
  options.WindowSize = {90, 160};
  options.Vsync = false;
  options.Mute = true;
  return Engine::SdlPlatform::Create(options, &error);
}

}  // namespace StackstepTests
