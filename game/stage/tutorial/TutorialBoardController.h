#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Transform;
}

namespace Game::Stage::Tutorial {

/// A tutorial board: its picture starts turned away and swings upright the first time anything
/// enters the trigger box on the board's object; later contacts change nothing.
class TutorialBoardController : public Engine::Component {
 public:
  TutorialBoardController() { SetWantsUpdate(false); }

  /// The turned-away angle, in degrees. One short of a half turn, so that the shortest way back
  /// to upright always runs through decreasing angles.
  static constexpr float HIDDEN_ANGLE = 179.0f;
  /// Seconds of the swing upright.
  static constexpr float SHOW_DURATION = 0.5f;

  /// Scene data: the board's picture, which turns (a child of the board's object).
  Engine::Transform* spriteTrans = nullptr;

  bool IsShown() const { return isShown; }

 protected:
  void OnCreated() override;

 private:
  void Show();

  bool isShown = false;
};

}  // namespace Game::Stage::Tutorial
