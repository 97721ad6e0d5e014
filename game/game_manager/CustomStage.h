#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/transition/SceneName.h"
#include "game/stage/StageData.h"

namespace Game::GameManager {

/// A stage from outside the catalogue on the game screen: one the editor tries, one of the
/// player's saved stages, or one a share code opened. It is played like any other (undo, hint,
/// dead-end prompt), under a stage id one past the catalogue's last, but it moves neither the
/// stage to resume nor the cleared list; back and the clear lead to ReturnTo; a saved one keeps
/// its fewest moves under its name. Class-wide: it outlives the screens it passes between.
class CustomStage {
 public:
  struct Play {
    Stage::StageData Data;
    /// The saved stage's name; empty for a drawing that was never saved, or a code.
    std::string Name;
    Common::Transition::SceneName ReturnTo = Common::Transition::SceneName::Editor;
  };

  /// The store key of the saved stages' fewest moves: "name:moves,...", names sorted.
  static constexpr std::string_view BEST_MOVES_KEY = "YOUR_STAGES_BEST_MOVES";

  /// The game screen opened next plays `play`.
  static void Begin(Play play);
  /// Back to the catalogue.
  static void End();
  /// The stage being played, or null on the catalogue.
  static const Play* Current();
  /// The id it is played under (set by the game screen when it builds its catalogue); 0 when
  /// none.
  static std::int32_t StageId() { return stageId; }
  static void SetStageId(std::int32_t id) { stageId = id; }
  static bool IsCustomId(std::int32_t id) { return Current() && id == stageId; }
  /// Where back and the clear lead: ReturnTo while a custom stage is played, else `otherwise`.
  static Common::Transition::SceneName Leave(Common::Transition::SceneName otherwise);

  /// A clear in `moves`: for a saved stage a new best replaces the old and is forced to disk.
  /// True when it is a new best (the first clear included).
  static bool RecordClear(std::int32_t moves);
  /// The fewest moves of each saved stage, from the store.
  static std::map<std::string, std::int32_t> BestMoves();

  static void ResetForTests();

 private:
  static inline std::optional<Play> current;
  static inline std::int32_t stageId = 0;
};

}  // namespace Game::GameManager
