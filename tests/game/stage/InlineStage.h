#pragma once
// Stages written inline in tests: the map rows top to bottom, as in a stage file.
#include <optional>
#include <string>
#include <string_view>

#include "game/stage/StageData.h"

namespace StackstepTests {

class InlineStage {
 public:
  /// A stage file's text: `cloneLimit`, the camera as the file's defaults, and `map` (rows ended
  /// by '\n').
  static std::string Text(std::string_view map, int cloneLimit);
  /// The same text for `rows` written as a raw string that opens on a line of its own, so that the
  /// map stands in the test as it stands in a file: the newline before the first row is dropped.
  static std::string WithClones(int cloneLimit, std::string_view rows);
  /// The stage of a stage file's text; fails the test, naming every error, when it does not load.
  static std::optional<Game::Stage::StageData> Load(std::string_view toml);
  /// The stage of `map` and `cloneLimit`; an empty stage (and a failed test) when it does not load.
  static Game::Stage::StageData FromMap(std::string_view map, int cloneLimit);
};

}  // namespace StackstepTests
