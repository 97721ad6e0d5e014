#pragma once
#include "engine/core/Component.h"

namespace Scenes {

/// Makes the game screen open on the stage an author's `--stage FILE` stands for: the first time
/// a game screen is created with a stage file set, the saved STAGE_ID becomes that stage's id
/// (in memory, before the screen's entry reads it). Later visits play what the player chose.
class StageOverride : public Engine::Component {
 public:
  StageOverride() { SetWantsUpdate(false); }
  /// Applies the override on the next game screen again.
  static void ResetForTests() { applied = false; }

 protected:
  void OnCreated() override;

 private:
  static inline bool applied = false;
};

}  // namespace Scenes
