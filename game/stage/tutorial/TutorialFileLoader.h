#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/core/Math.h"

namespace Engine {
struct Sprite;
}

namespace Game::Stage::Tutorial {

/// One board of a tutorial as authored. Places are in stage cells: x the column from the left,
/// y the row from the bottom, whole numbers at cell centres (the stage's own layout turns them
/// into world positions).
struct TutorialBoardRecord {
  std::string Picture;
  /// The picture, when the loader resolved it; not owned (sprite library).
  const Engine::Sprite* PictureSprite = nullptr;
  /// The centre of the board.
  Engine::Vector2 At;
  /// The first and the last cell (inclusive) of the block of cells whose characters turn it.
  Engine::Vector2Int TouchFrom;
  Engine::Vector2Int TouchTo;
  int Line = 0;
};

struct TutorialRecord {
  std::int32_t StageId = 0;
  std::vector<TutorialBoardRecord> Boards;
  int Line = 0;
};

/// Reads the tutorial list (assets/tutorials/tutorials.toml):
///
///   [[tutorials]]
///   stage = 1                            # the stage that shows it
///   [[tutorials.boards]]
///   picture = "tutorial_board_move"      # a sprite of the sprite library
///   at = [2.5, 2.5]                      # the board's centre, in cells
///   touch = [[1, 1], [4, 1]]             # first and last cell that turn it
///
/// Every problem is an error naming the file, the line and the reason.
class TutorialFileLoader {
 public:
  /// The records, or nothing with `error` filled. With `resolveSprites` each picture must exist
  /// in the sprite library (load it first).
  static std::optional<std::vector<TutorialRecord>> LoadFile(const std::filesystem::path& path,
                                                             Engine::AssetError& error,
                                                             bool resolveSprites = true);
  /// The same for a file's text; `path` only names it in errors.
  static std::optional<std::vector<TutorialRecord>> Parse(std::string_view text,
                                                          const std::string& path,
                                                          Engine::AssetError& error,
                                                          bool resolveSprites = true);
};

}  // namespace Game::Stage::Tutorial
