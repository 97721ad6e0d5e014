#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class UiTextInput;
}

namespace Debugs::UI {

/// The debug panel: forces a clear with the score typed into `scoreInput`, or a game over (the
/// only way to reach the game-over window). Its buttons call the two operations below.
class DebugStateController : public Engine::Component {
 public:
  DebugStateController() { SetWantsUpdate(false); }

  // Scene data.
  Engine::Ref<Engine::UiTextInput> scoreInput;

  /// Clears the stage with the typed score. A text that is not a whole number in the 32-bit
  /// range (blanks around it and one sign are fine) requests nothing.
  void OnClearButton();
  /// Ends the stage in a game over.
  void OnGameOverButton();
};

}  // namespace Debugs::UI
