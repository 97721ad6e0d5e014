#pragma once
// What the render tests share: the rule for a missing GL, and the small real window they draw in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/sdl/SdlPlatform.h"

namespace StackstepTests {

/// True when CI=true: there a missing display is a broken GL path, not a machine without one.
bool UnderCi();

/// A 90 x 160 window without vsync or sound, on SDL's offscreen driver when there is no display;
/// null with `error` set when no window or GL can be had.
std::unique_ptr<Engine::SdlPlatform> OpenSmallWindow(std::string& error);

}  // namespace StackstepTests

// Without GL a developer's machine skips; under CI the test fails, so that it cannot pass silently.
#define SKIP_OR_FAIL_UNDER_CI(why)                    \
  do {                                                \
    if (::StackstepTests::UnderCi()) FAIL() << (why); \
    GTEST_SKIP() << (why);                            \
  } while (false)
