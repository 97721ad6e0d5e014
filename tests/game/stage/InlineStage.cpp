/*
 * Turns map rows into the text of a stage file and passes it through the real loader, so that
 * inline stages obey the same rules as stages on disk. FromMap runs the whole way: Text, then
 * Load.
 */
#include "tests/game/stage/InlineStage.h"

#include <gtest/gtest.h>

#include "game/stage/StageFileLoader.h"

namespace StackstepTests {

std::string InlineStage::Text(std::string_view map, int cloneLimit) {
  return "clone_limit = " + std::to_string(cloneLimit) +
         "\ncamera_offset = [0, 0]\ncamera_size_offset = 0\nmap = \"\"\"\n" + std::string(map) +
         "\"\"\"\n";
}

std::string InlineStage::WithClones(int cloneLimit, std::string_view rows) {
  if (rows.starts_with('\n')) rows.remove_prefix(1);
  return Text(rows, cloneLimit);
}

std::optional<Game::Stage::StageData> InlineStage::Load(std::string_view toml) {
  auto result = Game::Stage::StageFileLoader::ParseStage(toml, "inline.toml");
  std::string errors;
  for (const auto& error : result.Errors) errors += error.Message() + "\n";
  // EXPECT and not ASSERT, because ASSERT leaves with a plain return and so cannot stand in a
  // function that returns a value.
  EXPECT_TRUE(result.Ok()) << errors;
  if (!result.Ok()) return std::nullopt;
  return result.Stage->Data;
}

Game::Stage::StageData InlineStage::FromMap(std::string_view map, int cloneLimit) {
  return Load(Text(map, cloneLimit)).value_or(Game::Stage::StageData{});
}

}  // namespace StackstepTests
