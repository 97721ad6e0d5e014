#include "engine/ui/UiSystem.h"

namespace Engine {

void UiSystem::DispatchPointer(World& world, const InputState& input) {
  (void)world;
  (void)input;
}

void UiSystem::CollectDraw(World& world, DrawList& out) {
  (void)world;
  (void)out;
}

}  // namespace Engine
