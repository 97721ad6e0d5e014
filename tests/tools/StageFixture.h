#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/stage/StageFileLoader.h"

namespace StageTools {

/// A stage written inline: its map rows top to bottom, as in a stage file.
inline Game::Stage::StageData StageFromMap(const std::string& map, int cloneLimit) {
  const std::string text = "clone_limit = " + std::to_string(cloneLimit) +
                           "\ncamera_offset = [0, 0]\ncamera_size_offset = 0\nmap = \"\"\"\n" +
                           map + "\"\"\"\n";
  const Game::Stage::StageFileLoader::StageResult result =
      Game::Stage::StageFileLoader::ParseStage(text, "inline.toml");
  EXPECT_TRUE(result.Ok()) << result.Errors.front().Message();
  return result.Ok() ? result.Stage->Data : Game::Stage::StageData{};
}

}  // namespace StageTools
