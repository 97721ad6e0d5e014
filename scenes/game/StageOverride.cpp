#include "scenes/game/StageOverride.h"

#include "common/save/SaveManager.h"
#include "scenes/game/GameSceneOptions.h"

namespace Scenes {

void StageOverride::OnCreated() {
  if (applied || !GameSceneOptions::StageFile) return;
  applied = true;
  Common::Save::SaveManager::I()->Set(Common::Save::SaveManager::SaveKeyInt::STAGE_ID,
                                      GameSceneOptions::StageIdOverride);
}

}  // namespace Scenes
