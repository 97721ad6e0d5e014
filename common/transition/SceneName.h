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
  Editor = 4,
};

/// The scene names, in enumerator order.
inline constexpr auto SCENE_NAMES =
    Utilities::EnumNames<SceneName::Editor>({"Title", "Select", "Game", "Thanks", "Editor"});

/// "Title", "Select", "Game", "Thanks" or "Editor".
constexpr std::string_view SceneNameText(SceneName scene) {
  return Utilities::EnumText(scene, SCENE_NAMES, "Title");
}

}  // namespace Common::Transition
