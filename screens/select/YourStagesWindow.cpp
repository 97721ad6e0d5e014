#include "screens/select/YourStagesWindow.h"

#include <optional>
#include <utility>
#include <variant>

#include "common/transition/TransitionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/UiText.h"
#include "game/editor/UserStages.h"
#include "game/game_manager/CustomStage.h"
#include "screens/editor/EditorController.h"

namespace Select {

namespace {

using Common::Transition::SceneName;
using Common::Transition::TransitionManager;
using Game::Editor::UserStages;
using Game::GameManager::CustomStage;

void Leave(SceneName scene) {
  TransitionManager::I()->PreLoad(scene, false);
  TransitionManager::I()->AllowTransition();
}

}  // namespace

void YourStagesWindow::OnCreated() {
  if (window) window->SetActive(false);
}

void YourStagesWindow::Open() {
  listed = UserStages::List();
  page = 0;
  if (messageText)
    messageText->SetText(listed.empty() ? Engine::Localization::Text("your.none_yet") : "");
  if (stageCursor) stageCursor->SetActive(false);
  if (window) window->SetActive(true);
  Show();
}

void YourStagesWindow::Close() {
  if (window) window->SetActive(false);
  if (stageCursor) stageCursor->SetActive(true);
}

void YourStagesWindow::Page(int by) {
  const int pages = (static_cast<int>(listed.size()) + ROWS - 1) / ROWS;
  const int next = page + by;
  if (next < 0 || next >= pages) return;
  page = next;
  Show();
}

std::string YourStagesWindow::NameOf(int row) const {
  const std::size_t index = static_cast<std::size_t>(page * ROWS + row);
  return row >= 0 && row < ROWS && index < listed.size() ? listed[index] : std::string();
}

void YourStagesWindow::Show() {
  const auto best = CustomStage::BestMoves();
  for (int row = 0; row < ROWS && row < static_cast<int>(rows.size()); ++row) {
    const std::string name = NameOf(row);
    const std::size_t r = static_cast<std::size_t>(row);
    if (rows[r]) rows[r]->SetActive(!name.empty());
    if (names[r]) names[r]->SetText(name);
    const auto it = best.find(name);
    if (bests[r])
      bests[r]->SetText(it == best.end() ? ""
                                         : Engine::Localization::Text(
                                               "your.best", {{"n", std::to_string(it->second)}}));
  }
  if (prevButton) prevButton->SetActive(page > 0);
  if (nextButton) nextButton->SetActive((page + 1) * ROWS < static_cast<int>(listed.size()));
}

std::optional<UserStages::Loaded> YourStagesWindow::LoadRow(int row) {
  const std::string name = NameOf(row);
  if (name.empty()) return std::nullopt;
  auto loaded = UserStages::Load(name);
  if (const auto* error = std::get_if<std::string>(&loaded)) {
    if (messageText) messageText->SetText(*error);
    return std::nullopt;
  }
  return std::get<UserStages::Loaded>(std::move(loaded));
}

void YourStagesWindow::PlayRow(int row) {
  const auto loaded = LoadRow(row);
  if (!loaded) return;
  const std::string name = NameOf(row);
  const auto data = loaded->Draft.ToStageData();
  if (!data) {
    if (messageText)
      messageText->SetText(Engine::Localization::Text("your.not_a_stage", {{"name", name}}));
    return;
  }
  CustomStage::Begin({*data, name, SceneName::Select});
  Leave(SceneName::Game);
}

void YourStagesWindow::EditRow(int row) {
  const auto loaded = LoadRow(row);
  if (!loaded) return;
  Editor::EditorController::Load(loaded->Draft, NameOf(row));
  Leave(SceneName::Editor);
}

}  // namespace Select
