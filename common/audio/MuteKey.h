#pragma once
#include "engine/core/Component.h"

namespace Common::Audio {

/// M mutes the game and unmutes it again, on every screen: it lives beside the audio service,
/// which outlives them all.
class MuteKey : public Engine::Component {
 protected:
  void Update(float deltaTime) override;
};

}  // namespace Common::Audio
