#include "scenes/StageFileWatcher.h"

#include <system_error>

#include "engine/core/Log.h"
#include "game/flow/GameStateHandler.h"
#include "game/stage/StageFileLoader.h"
#include "game/stage/StageManager.h"
#include "scenes/GameSceneOptions.h"
#include "scenes/StageCatalogue.h"

namespace Scenes {

using Game::GameManager::GameStateHandler;

std::optional<StageFileWatcher::Version> StageFileWatcher::Current() {
  std::error_code ec;
  const auto& path = *GameSceneOptions::StageFile;
  Version version;
  version.Written = std::filesystem::last_write_time(path, ec);
  if (ec) return std::nullopt;
  version.Size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  return version;
}

void StageFileWatcher::OnStarted() {
  // The catalogue has just read the file when the screen was built.
  if (!seen) seen = Current();
}

void StageFileWatcher::Update(float deltaTime) {
  sinceLook += deltaTime;
  if (sinceLook >= POLL_SECONDS) {
    sinceLook = 0.0f;
    // An editor may save by removing and renaming: a file missing for a moment is no edit.
    if (const std::optional<Version> now = Current(); now && now != seen) {
      seen = now;
      pending = true;
    }
  }
  // A reload in the middle of building, clearing or the settings window would cut across them.
  if (pending && GameStateHandler::Current() == GameStateHandler::GameState::Play) {
    pending = false;
    Reload();
  }
}

void StageFileWatcher::Reload() {
  const Game::Stage::StageFileLoader::StageResult stage =
      Game::Stage::StageFileLoader::LoadStageFile(*GameSceneOptions::StageFile);
  if (!stage.Ok()) {
    for (const auto& error : stage.Errors) Engine::Log::Error("stages: " + error.Message());
    Engine::Log::Error("stages: keeping the last good version of " +
                       GameSceneOptions::StageFile->string());
    return;
  }
  stageManager->holder =
      &StageCatalogue::Replace(GameSceneOptions::StageIdOverride, stage.Stage->Data);
  GameStateHandler::OnRetry();
}

}  // namespace Scenes
