#pragma once
#include "engine/core/Component.h"

namespace Debugs {

/// Development shortcuts on whatever screen carries it: the left square bracket key loads the
/// previous stage, the right one the next stage (the left key wins when both go down in one
/// frame). Acts in every build.
class DebugManager : public Engine::Component {
 public:
  DebugManager() { SetWantsUpdate(false); }

 protected:
  void OnCreated() override;

 private:
  void OnTick();
};

}  // namespace Debugs
