#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/editor/UserStages.h"

namespace Engine {
class SceneObject;
class UiText;
}  // namespace Engine

namespace Select {

/// The stage select's "Your stages": the stages the player saved in the editor, a page of
/// rows at a time (as many as the window has room for at the interface's size, ROWS at most), each
/// with its fewest moves, played like any other stage or opened again in the editor. A saved stage
/// that will not load says why here, and nothing else happens.
class YourStagesWindow : public Engine::Component {
 public:
  YourStagesWindow() { SetWantsUpdate(false); }

  static constexpr int ROWS = 5;

  /// How many rows a page shows; a change while open keeps the first row shown on the page.
  void SetRowsPerPage(int count);
  int RowsPerPage() const { return perPage; }

  // Scene data: the window, and per row its object, name and best texts.
  Engine::Ref<Engine::SceneObject> window;
  /// The stage cursor, kept still while the window is open.
  Engine::Ref<Engine::SceneObject> stageCursor;
  std::vector<Engine::Ref<Engine::SceneObject>> rows;
  std::vector<Engine::Ref<Engine::UiText>> names;
  std::vector<Engine::Ref<Engine::UiText>> bests;
  Engine::Ref<Engine::UiText> messageText;
  Engine::Ref<Engine::SceneObject> prevButton;
  Engine::Ref<Engine::SceneObject> nextButton;

  void Open();
  void Close();
  void Page(int by);
  /// Plays, or opens in the editor, the stage of row `row` on the page shown.
  void PlayRow(int row);
  void EditRow(int row);

  /// The names listed, in order (every page).
  const std::vector<std::string>& Names() const { return listed; }

 protected:
  void OnCreated() override;

 private:
  void Show();
  /// The name of row `row` on this page, or empty.
  std::string NameOf(int row) const;
  /// The saved stage on `row`, or nullopt with the reason shown on the window.
  std::optional<Game::Editor::UserStages::Loaded> LoadRow(int row);

  std::vector<std::string> listed;
  int page = 0;
  int perPage = ROWS;
};

}  // namespace Select
