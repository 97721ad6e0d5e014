/*
 * Turns the authored tutorial records into one template per stage and hands them to a
 * TutorialManager. Build() reads the records through a per-folder cache, Tutorials() drops those
 * whose stage is absent and converts board places from cells to world units, and BuildBoard()
 * makes each board's trigger and picture once a template is instantiated. Positions come from the
 * stage data copied into the template, so later changes to the holder don't move the boards.
 */
#include "scenes/game/TutorialCatalogue.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/tutorial/TutorialBoardController.h"
#include "game/stage/tutorial/TutorialBoardFace.h"
#include "game/stage/tutorial/TutorialManager.h"
#include "scenes/shared/GameSceneOptions.h"

namespace Scenes {

namespace {

using Game::Stage::StageData;
using Game::Stage::Tutorial::TutorialBoardRecord;
using Game::Stage::Tutorial::TutorialData;
using Game::Stage::Tutorial::TutorialRecord;

std::vector<TutorialRecord> LoadRecords(const std::filesystem::path& assetDir) {
  Engine::AssetError error;
  auto loaded = Game::Stage::Tutorial::TutorialFileLoader::LoadFile(
      assetDir / "tutorials" / "tutorials.toml", error);
  if (!loaded) {
    Engine::Log::Error("tutorials: " + error.Message());
    return {};
  }
  return std::move(*loaded);
}

// The authored list, read once per assets folder.
const std::vector<TutorialRecord>& Records(const std::filesystem::path& assetDir) {
  // A failed load is cached too, as an empty list: its error is logged once per folder, and the
  // file isn't read again in this process. Map entries stay put when others are added, so the
  // returned reference remains valid.
  static std::map<std::filesystem::path, std::vector<TutorialRecord>> loaded;
  auto found = loaded.find(assetDir);
  if (found == loaded.end()) found = loaded.emplace(assetDir, LoadRecords(assetDir)).first;
  return found->second;
}

// A place in cells of `stage` as a world position: the stage's own layout, cell (0, 0) first.
Engine::Vector3 CellToWorld(const StageData& stage, Engine::Vector2 cell) {
  // One cell is one world unit. With cell (0, 0) at (-4, -5), the place (2, 3.5) becomes (-2,
  // -1.5).
  const Engine::Vector3 origin = stage.GetBlockPosByIdx(0);
  return {origin.x + cell.x, origin.y + cell.y, 0.0f};
}

// The picture's place and the block of cells that triggers it are independent: the board stands at
// `At`, and its collider is shifted from there to cover the touch cells.
void BuildBoard(Engine::SceneObject& root, const TutorialBoardRecord& record,
                const StageData& stage, const Engine::Sprite* back) {
  Engine::SceneObject& board = root.CreateChild("TutorialBoard");
  const Engine::Vector3 at = CellToWorld(stage, record.At);
  board.GetTransform().SetLocalPosition(at);

  const Engine::Vector2 from{static_cast<float>(record.TouchFrom.x),
                             static_cast<float>(record.TouchFrom.y)};
  const Engine::Vector2 to{static_cast<float>(record.TouchTo.x),
                           static_cast<float>(record.TouchTo.y)};
  const Engine::Vector3 touchCentre =
      CellToWorld(stage, {(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f});
  // Both corner cells belong to the block, hence the + 1. Touch cells 2 to 4 have their centre at
  // 3 and a width of 4 - 2 + 1 - 0.1 = 2.9. TouchFrom must hold the lower coordinates, or the size
  // comes out too small or negative.
  const Engine::Vector2 size{to.x - from.x + 1.0f - 2.0f * TutorialCatalogue::TOUCH_INSET,
                             to.y - from.y + 1.0f - 2.0f * TutorialCatalogue::TOUCH_INSET};
  // The offset is relative to the board, so the board's own position is taken off the world
  // centre.
  board.AddComponent<Engine::BoxCollider2D>(
      size, true, Engine::Vector2{touchCentre.x - at.x, touchCentre.y - at.y});

  // The picture has its own object, so moving or scaling it through `spriteTrans` leaves the
  // trigger on the board where it is.
  Engine::SceneObject& picture = board.CreateChild("Picture");
  auto& renderer = picture.AddComponent<Engine::SpriteRenderer>(record.PictureSprite);
  renderer.SetSortOrder(TutorialCatalogue::BOARD_SORT);
  auto& face = picture.AddComponent<Game::Stage::Tutorial::TutorialBoardFace>();
  face.picture = &renderer;
  face.front = record.PictureSprite;
  face.back = back;

  board.AddComponent<Game::Stage::Tutorial::TutorialBoardController>().spriteTrans =
      &picture.GetTransform();
}

}  // namespace

std::vector<TutorialData> TutorialCatalogue::Tutorials(const std::vector<TutorialRecord>& records,
                                                       const Game::Stage::StageDataHolder& holder) {
  const Engine::Sprite* back = Engine::SpriteLibrary::Find(BACK_PICTURE);
  std::vector<TutorialData> tutorials;
  for (const TutorialRecord& record : records) {
    // An id equal to the number of stages is still accepted: with 30 stages, 30 is kept and 31 is
    // left out.
    if (record.StageId > static_cast<int>(holder.StageDataList.size())) continue;
    // The template keeps its own copies: it may outlive both the records and the catalogue.
    const StageData placedOn = holder.GetStageData(record.StageId);
    const std::vector<TutorialBoardRecord> boards = record.Boards;
    // World positions of the boards, in the order of `boards`, worked out by the same conversion
    // BuildBoard() uses, so the two agree.
    std::vector<Engine::Vector2> centres;
    for (const TutorialBoardRecord& board : boards) {
      const Engine::Vector3 at = CellToWorld(placedOn, board.At);
      centres.push_back({at.x, at.y});
    }
    tutorials.push_back({record.StageId,
                         {"Tutorial",
                          [placedOn, boards, back](Engine::SceneObject& root) {
                            for (const TutorialBoardRecord& board : boards)
                              BuildBoard(root, board, placedOn, back);
                          }},
                         std::move(centres)});
  }
  return tutorials;
}

Game::Stage::Tutorial::TutorialManager& TutorialCatalogue::Build(
    const Game::Stage::StageDataHolder* holder, const GameSceneOptions& options) {
  // Made before any check, so the caller gets a manager even when it has no tutorials to show.
  auto& manager = Engine::CreateObject("TutorialManager")
                      .AddComponent<Game::Stage::Tutorial::TutorialManager>();
  // The boards are placed for the built-in stages: a replaced stage list, or an author's stage
  // standing in for one id, keeps its stages free of boards that would hang in the wrong place.
  if (!holder || options.CatalogueFile) return manager;
  manager.tutorials = Tutorials(Records(options.AssetDir), *holder);
  if (!options.StageFile) return manager;
  // Only the stage that the author's file replaces loses its boards; the other stages keep theirs.
  std::erase_if(manager.tutorials, [&options](const TutorialData& data) {
    return data.StageId == options.StageIdOverride;
  });
  return manager;
}

}  // namespace Scenes
