#pragma once
#include "engine/core/Template.h"

namespace Scenes {

/// The stage-select button: the `stage_button` base (with its pressed look) carrying the
/// StageButtonController, a fader over the whole button, the number on the sinking face, and the
/// cleared mark in the top-right corner. Its size is set by the grid it is placed in.
class StageButtonTemplate {
 public:
  /// Nominal size before the grid lays it out, layout units.
  static constexpr float SIZE = 200.0f;

  static Engine::Template Create();
};

}  // namespace Scenes
