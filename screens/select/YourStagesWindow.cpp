/*
 * Lists the player's saved stages page by page and starts the chosen one in the game or the
 * editor. Open takes a snapshot of the names, and paging, drawing and the row actions all work on
 * that snapshot through NameOf, which turns a row of the current page into a name. PlayRow and
 * EditRow share LoadRow, hand the loaded draft over, and then change the scene through Leave.
 */
#include "screens/select/YourStagesWindow.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <variant>

#include "common/transition/TransitionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UiText.h"
#include "game/editor/UserStages.h"
#include "game/game_manager/CustomStage.h"
#include "screens/editor/EditorController.h"
#include "screens/editor/ReasonWords.h"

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
  if (messageText) {
    // Setting the line in both cases also wipes a load error left from an earlier opening.
    if (listed.empty())
      Engine::LocalizedText::Of(*messageText).Set("your.none_yet");
    else
      Engine::LocalizedText::Of(*messageText).SetPlain("");
  }
  if (stageCursor) stageCursor->SetActive(false);
  if (window) window->SetActive(true);
  Show();
}

void YourStagesWindow::Close() {
  if (window) window->SetActive(false);
  if (stageCursor) stageCursor->SetActive(true);
}

void YourStagesWindow::SetRowsPerPage(int count) {
  const int rowsNow = std::clamp(count, 1, ROWS);
  if (rowsNow == perPage) return;
  // Must run before perPage changes: page * perPage is the index of the first name shown, and
  // dividing it by the new count gives the page holding that name. Page 2 at 5 rows starts at
  // index 10; at 3 rows, 10 / 3 = 3, the page of indices 9 to 11.
  page = page * perPage / rowsNow;
  perPage = rowsNow;
  // A hidden window needs no redraw here, since Open draws it afresh.
  if (window && window->ActiveInHierarchy()) Show();
}

void YourStagesWindow::Page(int by) {
  // Rounds up, so a part-filled last page counts: 11 names at 5 rows give (11 + 4) / 5 = 3. An
  // empty list gives 0 pages, and every step is refused.
  const int pages = (static_cast<int>(listed.size()) + perPage - 1) / perPage;
  const int next = page + by;
  if (next < 0 || next >= pages) return;
  page = next;
  Show();
}

std::string YourStagesWindow::NameOf(int row) const {
  const std::size_t index = static_cast<std::size_t>(page * perPage + row);
  // The row is checked as well as the index, because row -1 on page 1 would otherwise reach index
  // 4, a name of the page before.
  return row >= 0 && row < perPage && index < listed.size() ? listed[index] : std::string();
}

void YourStagesWindow::Show() {
  const auto best = CustomStage::BestMoves();
  // Runs over ROWS rather than perPage: rows beyond a shorter page get an empty name from NameOf
  // and are hidden. `names` and `bests` are indexed by the same row, so they must be as long as
  // `rows`.
  for (int row = 0; row < ROWS && row < static_cast<int>(rows.size()); ++row) {
    const std::string name = NameOf(row);
    const std::size_t r = static_cast<std::size_t>(row);
    if (rows[r]) rows[r]->SetActive(!name.empty());
    // A name is the player's own, the same in every language.
    if (names[r]) Engine::LocalizedText::Of(*names[r]).SetPlain(name);
    const auto it = best.find(name);
    if (!bests[r]) continue;
    if (it == best.end())
      Engine::LocalizedText::Of(*bests[r]).SetPlain("");
    else
      Engine::LocalizedText::Of(*bests[r]).Set("your.best", {{"n", std::to_string(it->second)}});
  }
  if (prevButton) prevButton->SetActive(page > 0);
  // (page + 1) * perPage is the index of the next page's first name; with 10 names at 5 rows, page
  // 1 gives 10 < 10 and the button goes.
  if (nextButton) nextButton->SetActive((page + 1) * perPage < static_cast<int>(listed.size()));
}

std::optional<UserStages::Loaded> YourStagesWindow::LoadRow(int row) {
  const std::string name = NameOf(row);
  if (name.empty()) return std::nullopt;
  auto loaded = UserStages::Load(name);
  if (const auto* error = std::get_if<Game::Editor::EditorReason>(&loaded)) {
    if (messageText)
      Engine::LocalizedText::Of(*messageText).SetComposed([reason = *error] {
        return Editor::ReasonWords::Text(reason);
      });
    return std::nullopt;
  }
  return std::get<UserStages::Loaded>(std::move(loaded));
}

void YourStagesWindow::PlayRow(int row) {
  const auto loaded = LoadRow(row);
  if (!loaded) return;
  const std::string name = NameOf(row);
  // A draft can load and still not make a playable stage; EditRow leaves this check out, so such a
  // draft can be opened and finished in the editor.
  const auto data = loaded->Draft.ToStageData();
  if (!data) {
    if (messageText)
      Engine::LocalizedText::Of(*messageText).Set("your.not_a_stage", {{"name", name}});
    return;
  }
  // The stage is handed over before Leave lets the scene change go ahead.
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
