#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/editor/EditorReason.h"
#include "game/editor/StageDraft.h"

namespace Game::Editor {

/// The player's own stages: `stages/NAME.toml` in the data directory, each a stage file with its
/// recorded shortest solution, written as atomically as the store. Names are what the player
/// types, kept to letters, digits, '-' and '_' so that a name is always just a file in that
/// folder. Main thread only.
class UserStages {
 public:
  static constexpr std::size_t MAX_NAME = 24;
  static constexpr const char* FOLDER = "stages";

  /// The name as a file name may hold it: spaces become '-', other characters are dropped, at
  /// most MAX_NAME long; empty when nothing is left.
  static std::string CleanName(std::string_view typed);
  /// Every saved stage's name, sorted; none before the store is open.
  static std::vector<std::string> List();
  /// The draft and recorded solution of a saved stage, or why it would not load (no such stage,
  /// damaged at a line, unreadable, too large), the file left as it is.
  struct Loaded {
    StageDraft Draft;
    std::optional<std::string> Solution;
  };
  static std::variant<Loaded, EditorReason> Load(std::string_view name);
  /// Writes the stage under `name` (cleaned); why it was not written, or nullopt.
  static std::optional<EditorReason> Save(std::string_view name, const StageDraft& draft,
                                          std::string_view solution);
};

}  // namespace Game::Editor
