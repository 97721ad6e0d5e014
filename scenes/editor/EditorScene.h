#pragma once
#include <string>

namespace Engine {
class SceneManager;
class World;
}  // namespace Engine

namespace Scenes {

/// The "Editor" scene: the grid, the palette, the size and clone limit, undo, redo and clear,
/// the solver's panel, play, the solution shown, save, and the share-code window.
class EditorScene {
 public:
  static constexpr const char* NAME = "Editor";
  /// Script and key actions of the screen's buttons; "cell N" picks the palette's Nth kind.
  static constexpr const char* BACK_ACTION = "back";
  static constexpr const char* UNDO_ACTION = "undo";
  static constexpr const char* REDO_ACTION = "redo";
  static constexpr const char* CLEAR_ACTION = "clear";
  static constexpr const char* PLAY_ACTION = "play";
  static constexpr const char* SOLUTION_ACTION = "solution";
  static constexpr const char* SAVE_ACTION = "save";
  static constexpr const char* CODE_ACTION = "code";
  static constexpr const char* OPEN_CODE_ACTION = "open code";
  static constexpr const char* PASTE_ACTION = "paste";
  static constexpr const char* COPY_LINK_ACTION = "copy link";
  static constexpr const char* CLOSE_ACTION = "close";
  static constexpr const char* NARROWER_ACTION = "narrower";
  static constexpr const char* WIDER_ACTION = "wider";
  static constexpr const char* LOWER_ACTION = "lower";
  static constexpr const char* TALLER_ACTION = "taller";
  static constexpr const char* FEWER_CLONES_ACTION = "fewer clones";
  static constexpr const char* MORE_CLONES_ACTION = "more clones";

  /// Readies `code` for the first screen and names that screen: the game screen playing it when
  /// it is a stage, else the editor showing it (or, for a bad code, saying why).
  static const char* OpenCode(const std::string& code);

  static void Build(Engine::World& world);
  static void Register(Engine::SceneManager& scenes);
};

}  // namespace Scenes
