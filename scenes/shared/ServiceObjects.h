#pragma once

namespace Scenes {

/// The services every screen needs and that survive every screen change once made: the save
/// store, the notice that says when progress is not being saved, and the audio service with its
/// music and effect players. Each screen's builder calls
/// Ensure, which makes only what does not exist yet (a copy would destroy itself anyway).
class ServiceObjects {
 public:
  /// Above every screen's canvases, below the debug tools.
  static constexpr int NOTICE_SORT_ORDER = 80;
  /// The music tracks addressed by name, the stage tracks played at random, and every effect.
  static constexpr const char* MUSIC_NAMES[] = {"title", "world2"};
  static constexpr const char* STAGE_MUSIC_NAMES[] = {"stage1", "stage2", "stage3"};
  static constexpr const char* EFFECT_NAMES[] = {
      "buttonDown", "buttonUp", "move",  "gravity",     "goal",    "clone", "switch",
      "cantClone",  "clear",    "retry", "appearClear", "twinkle", "undo",  "crumble"};

  /// Creates a SaveManager and an AudioManager (with "BGM" and "SE" children) in the scene being
  /// built when none exists yet. The clip library should be loaded: missing clips are logged.
  static void Ensure();
};

}  // namespace Scenes
