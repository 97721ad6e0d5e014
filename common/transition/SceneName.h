#pragma once
#include <cstdint>
#include <string_view>

namespace Common::Transition {

/// The game's screens; the scene loader is given the enumerator's name.
enum class SceneName : std::int32_t {
  Title = 0,
  Select = 1,
  Game = 2,
  Thanks = 3,
};

/// "Title", "Select", "Game" or "Thanks".
constexpr std::string_view SceneNameText(SceneName scene) {
  switch (scene) {
    case SceneName::Title:
      return "Title";
    case SceneName::Select:
      return "Select";
    case SceneName::Game:
      return "Game";
    case SceneName::Thanks:
      return "Thanks";
  }
  return "Title";
}

}  // namespace Common::Transition
