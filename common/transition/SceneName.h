#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "utilities/EnumText.h"

namespace Common::Transition {

/// The game's screens; the scene loader is given the enumerator's name.
enum class SceneName : std::int32_t {
  Title = 0,
  Select = 1,
  Game = 2,
  Thanks = 3,
};

/// The scene names, in enumerator order.
inline constexpr std::array<std::string_view, 4> SCENE_NAMES{"Title", "Select", "Game", "Thanks"};
static_assert(SCENE_NAMES.size() == static_cast<std::size_t>(SceneName::Thanks) + 1);

/// "Title", "Select", "Game" or "Thanks".
constexpr std::string_view SceneNameText(SceneName scene) {
  return Utilities::EnumText(scene, SCENE_NAMES, "Title");
}

}  // namespace Common::Transition
