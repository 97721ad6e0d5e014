#pragma once
#include <string>
#include <vector>

#include "game/editor/EditorReason.h"

namespace Editor {

/// The editor's reasons in the language in use: each code's message is `reason.<id>` in the
/// catalogues, its placeholders filled from the reason's values.
class ReasonWords {
 public:
  /// The catalogue key of `code`.
  static std::string Key(Game::Editor::EditorReason::Code code);
  static std::string Text(const Game::Editor::EditorReason& reason);
  /// Several reasons in one line, in the language's way of listing.
  static std::string List(const std::vector<Game::Editor::EditorReason>& reasons);
};

}  // namespace Editor
