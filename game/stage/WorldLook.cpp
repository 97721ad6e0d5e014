#include "game/stage/WorldLook.h"

#include <algorithm>
#include <array>

namespace Game::Stage {

namespace {

// The second world is dusk: cooler, bluer ground under a sky gone rose and violet.
constexpr std::array<WorldLook, 2> LOOKS = {{
    {nullptr, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {"world2", {0.78f, 0.8f, 1.0f, 1.0f}, {1.0f, 0.78f, 0.86f, 1.0f}},
}};

}  // namespace

const WorldLook& WorldLook::Of(int world) {
  return LOOKS[static_cast<std::size_t>(std::clamp(world, 0, static_cast<int>(LOOKS.size()) - 1))];
}

}  // namespace Game::Stage
