#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace Common::Access {

/// Sits on a root canvas and keeps its scale at the interface's size (AccessSettings::UiSize),
/// up to `MaxScale` for a screen whose layout cannot grow further, through every change of the
/// setting. A screen that lays itself out anew for a size adds a hook.
class UiSizeFollower : public Engine::Component {
 public:
  UiSizeFollower() { SetWantsUpdate(false); }

  /// Scene data: the largest scale this canvas takes.
  float MaxScale = 2.0f;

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
