#pragma once
#include <cstdint>

namespace Game::GameManager {

/// Timing and limit constants shared by the stage, the characters and the hub.
struct GameParameter {
  /// Seconds of one sideways step of a character.
  static constexpr float MOVE_ANIM_DURATION = 0.2f;
  /// Added to MOVE_ANIM_DURATION to give the wait between a sideways move and the gravity pass.
  static constexpr float GRAVITY_ANIM_OFFSET = 0.04f;
  /// Seconds of one fall, whatever its height; also the wait after a gravity pass.
  static constexpr float GRAVITY_ANIM_DURATION = 0.2f;
  /// Seconds of an undo: characters slide back, a clone shrinks away, a lost one returns.
  static constexpr float UNDO_ANIM_DURATION = 0.12f;
  /// Id of the last stage of the built-in catalogue; a load beyond the last leads back to the
  /// title screen (GameStateHandler::FinalStageId follows the catalogue in play).
  static constexpr std::int32_t FINAL_STAGE_ID = 18;
};

}  // namespace Game::GameManager
