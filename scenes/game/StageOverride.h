#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"

namespace Scenes {

/// Makes the game screen open on the stage an author's `--stage FILE` stands for: the first time
/// a game screen is created with a stage file set, the saved STAGE_ID becomes that stage's id
/// (in memory, before the screen's entry reads it). Later visits play what the player chose.
class StageOverride : public Engine::Component {
 public:
  /// `stageId`: the id the stage file stands for; none when no stage file is played.
  explicit StageOverride(std::optional<std::int32_t> stageId) : stageId(stageId) {
    SetWantsUpdate(false);
  }
  /// Applies the override on the next game screen again.
  static void ResetForTests() { applied = false; }

 protected:
  void OnCreated() override;

 private:
  // Class-wide: only the first game screen of the process opens on the author's stage.
  static inline bool applied = false;
  std::optional<std::int32_t> stageId;
};

}  // namespace Scenes
