/*
 * Finds states and parameters by exact name, returning the first match; the loader stores these
 * indices in transitions and the default state.
 */
#include "engine/anim/AnimatorController.h"

namespace Engine {

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < States.size(); ++i)
    if (States[i].Name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < Parameters.size(); ++i)
    if (Parameters[i].Name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace Engine
