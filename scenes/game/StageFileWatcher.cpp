#include "scenes/game/StageFileWatcher.h"

#include <system_error>

#include "common/UiPalette.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/stage/StageFileLoader.h"
#include "game/stage/StageManager.h"
#include "scenes/shared/StageCatalogue.h"
#include "scenes/shared/UiKit.h"
#include "scenes/shared/UiLayout.h"

namespace Scenes {

using Game::GameManager::GameStateHandler;

namespace {
// Over everything else, right under the HUD's top row.
constexpr int BANNER_SORT = 50;
constexpr Engine::Vector2 BANNER_POSITION{0.0f, -330.0f};
constexpr Engine::Vector2 BANNER_SIZE{1020.0f, 240.0f};
constexpr Engine::Vector2 TEXT_MARGIN{30.0f, 20.0f};
constexpr float TEXT_SIZE = 38.0f;
}  // namespace

StageFileWatcher& StageFileWatcher::Build(Game::Stage::StageManager& stageManager,
                                          const std::filesystem::path& file, std::int32_t stageId) {
  Engine::SceneObject& root = Engine::CreateObject("StageFileWatcher");
  root.AddComponent<Engine::Canvas>(BANNER_SORT);
  UiLayout::Stretch(root);
  auto& watcher = root.AddComponent<StageFileWatcher>();
  watcher.stageManager = &stageManager;
  watcher.file = file;
  watcher.stageId = stageId;

  Engine::SceneObject& banner = root.CreateChild("ErrorBanner");
  UiLayout::Element(banner, {0.5f, 1.0f}, BANNER_POSITION, BANNER_SIZE);
  UiKit::Image(banner, "dim").RaycastTarget = false;
  Engine::SceneObject& text = banner.CreateChild("ErrorText");
  auto& rect = UiLayout::Stretch(text);
  rect.SetSizeDelta({-2.0f * TEXT_MARGIN.x, -2.0f * TEXT_MARGIN.y});
  auto& label = UiKit::Text(text, "", TEXT_SIZE, Common::UiPalette::WHITE);
  Engine::TextStyle style = label.GetStyle();
  style.Wrap = true;
  label.SetStyle(style);
  banner.SetActive(false);
  watcher.banner = &banner;
  watcher.bannerText = &label;
  return watcher;
}

std::optional<StageFileWatcher::Version> StageFileWatcher::Current() const {
  std::error_code ec;
  Version version;
  version.Written = std::filesystem::last_write_time(file, ec);
  if (ec) return std::nullopt;
  version.Size = std::filesystem::file_size(file, ec);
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
      Game::Stage::StageFileLoader::LoadStageFile(file);
  if (!stage.Ok()) {
    for (const auto& error : stage.Errors) Engine::Log::Error("stages: " + error.Message());
    Engine::Log::Error("stages: keeping the last good version of " + file.string());
    if (banner) {
      bannerText->SetText(stage.Errors.front().Message() + "\n(the last good version plays on)");
      banner->SetActive(true);
    }
    return;
  }
  if (banner) banner->SetActive(false);
  stageManager->holder = &StageCatalogue::Replace(stageId, stage.Stage->Data);
  // On another stage (chosen on the select screen) the edit waits for the author's own.
  if (Game::Stage::StageManager::CurrentStageId() == stageId) GameStateHandler::OnRetry();
}

}  // namespace Scenes
