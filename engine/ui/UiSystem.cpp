#include "engine/ui/UiSystem.h"

namespace Engine {

void UiSystem::DispatchPointer(World& world, const InputState& input) {
  (void)world;
  (void)input;
}

}  // namespace Engine
