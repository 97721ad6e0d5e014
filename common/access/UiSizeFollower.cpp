/*
 * Copies the interface's scale to the canvas on its object, at creation and on each size change,
 * then passes it to the hooks, which thus run with the canvas already rescaled.
 */
#include "common/access/UiSizeFollower.h"

#include "common/access/AccessSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Common::Access {

float UiSizeFollower::Scale() const {
  return AccessSettings::UiScale();
}

void UiSizeFollower::OnScale(std::function<void(float scale)> hook) {
  // Called before the move, which may leave `hook` empty.
  hook(Scale());
  hooks.push_back(std::move(hook));
}

void UiSizeFollower::OnCreated() {
  AccessSettings::UiSizeChanged().Subscribe([this](Engine::Unit) { Apply(); }).AddTo(Object());
  Apply();
}

void UiSizeFollower::Apply() {
  const float scale = Scale();
  if (auto* canvas = Object().GetComponent<Engine::Canvas>()) canvas->Scale = scale;
  for (const auto& hook : hooks) hook(scale);
}

}  // namespace Common::Access
