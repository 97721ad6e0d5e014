#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace Common::Access {

/// Sits on a root canvas and keeps its scale at the interface's size (AccessSettings::UiSize)
/// through every change of the setting. A screen that lays itself out anew for a size (its tree
/// is narrower the larger the size) adds a hook.
class UiSizeFollower : public Engine::Component {
 public:
  UiSizeFollower() { SetWantsUpdate(false); }

  /// The scale the canvas has now.
  float Scale() const;
  /// Runs `hook` with the canvas's scale now and after each change of the size.
  void OnScale(std::function<void(float scale)> hook);

 protected:
  void OnCreated() override;

 private:
  void Apply();
  std::vector<std::function<void(float)>> hooks;
};

}  // namespace Common::Access
