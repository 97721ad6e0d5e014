/*
 * Forwards each call to the UI system of the current runtime, so one must be running; queued downs
 * and releases take effect in a later pointer dispatch, not inside these calls.
 */
#include "engine/ui/UiPointer.h"

#include "engine/platform/Runtime.h"
#include "engine/ui/internal/UiSystem.h"

namespace Engine {

SceneObject* UiPointer::TargetAt(Vector2 layoutPoint) {
  Runtime& runtime = Runtime::Current();
  return runtime.Ui().FindTarget(runtime.GetWorld(), layoutPoint);
}

int UiPointer::QueueDown(SceneObject& target) {
  return Runtime::Current().Ui().QueueVirtualDown(target);
}

void UiPointer::QueueUp(int pointerId) {
  Runtime::Current().Ui().QueueVirtualUp(pointerId);
}

int UiPointer::QueuePress(SceneObject& target) {
  return Runtime::Current().Ui().QueueVirtualPress(target);
}

}  // namespace Engine
