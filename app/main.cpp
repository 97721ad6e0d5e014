#include <cstdio>
#include <memory>

#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  Engine::Runtime runtime(std::make_unique<Engine::HeadlessPlatform>());
  runtime.RunFrames(10);
  std::printf("Stackstep %s (headless)\n", STACKSTEP_VERSION);
  return 0;
}
