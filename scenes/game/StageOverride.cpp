/*
 * Writes a given stage id to the save once; a screen without one leaves `applied` unset.
 */
#include "scenes/game/StageOverride.h"

#include "common/save/SaveManager.h"

namespace Scenes {

void StageOverride::OnCreated() {
  if (applied || !stageId) return;
  applied = true;
  Common::Save::SaveManager::I()->Set(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, *stageId);
}

}  // namespace Scenes
