/*
 * Builds a stage's objects at once but lets them appear later through timers. CreateStage clears
 * the previous stage, creates the grounds and then the goals, and returns both for the grid. The
 * player does not exist yet at that point: one timer creates it through the player manager, and
 * that timer's callback starts another that begins play. DressWall chooses a wall's top and shadow
 * from its neighbours in the stage data, so it does not depend on the order in which objects are
 * created.
 */
#include "game/stage/StageCreator.h"

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/TimerQueue.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/stage/PlayerManager.h"
#include "game/stage/block/GoalController.h"
#include "game/stage/block/WallBlockController.h"
#include "utilities/TransformExtensions.h"

namespace Game::Stage {

using Rules::CellKind;

namespace {

bool IsWall(const StageData& data, int idx) {
  return data.BlockDataList[static_cast<std::size_t>(idx)] == CellKind::Wall;
}

}  // namespace

void StageCreator::DressWall(const StageData& data, int idx, Engine::SceneObject& wall) const {
  const int sx = data.Size.x;
  const int cells = static_cast<int>(data.BlockDataList.size());
  // Rows are stored from the bottom up, so adding sx gives the cell above. With sx 5, cell 7 has
  // 12 above, 2 below, 8 to the right and 3 below right. Cells outside the stage count as open.
  const bool openAbove = idx + sx >= cells || !IsWall(data, idx + sx);
  if (openAbove && !wallBlockSprites.empty()) {
    const int pick = Engine::Random::Range(0, static_cast<int>(wallBlockSprites.size()));
    wall.GetComponent<Engine::SpriteRenderer>()->SetSprite(
        wallBlockSprites[static_cast<std::size_t>(pick)]);
  }
  const bool bottomRow = idx < sx;
  // Without this check, idx + 1 in the last column would read the first cell of the next row up.
  const bool rightColumn = idx % sx == sx - 1;
  const bool openBelow = bottomRow || !IsWall(data, idx - sx);
  const bool openRight = rightColumn || !IsWall(data, idx + 1);
  const bool openBelowRight = bottomRow || rightColumn || !IsWall(data, idx - sx + 1);
  if (auto* controller = wall.GetComponent<Block::WallBlockController>())
    controller->SetShadow(openBelow, openRight, openBelowRight);
}

StageCreator::Result StageCreator::CreateStage(const StageData& data) {
  Utilities::TransformExtensions::DestroyChildren(*stageParent);
  // The player is created without stageParent, so clearing the children above does not reach it.
  if (player) player->Destroy();
  playerTimer.Cancel();
  playTimer.Cancel();

  Result result;
  const int sx = data.Size.x;
  for (int y = 0; y < data.Size.y; ++y) {
    for (int x = 0; x < sx; ++x) {
      const int idx = y * sx + x;
      const auto presenter =
          terrainTemplates.find(data.BlockDataList[static_cast<std::size_t>(idx)]);
      if (presenter == terrainTemplates.end()) {
        // The empty entry keeps the position in Blocks equal to the origin index, even for cells
        // that are not drawn.
        result.Blocks.emplace_back();
        continue;
      }
      Engine::SceneObject& wall =
          Engine::Instantiate(presenter->second, data.GetBlockPosByIdx(idx), 0.0f, stageParent);
      auto* controller = wall.GetComponent<Block::WallBlockController>();
      if (IsWall(data, idx)) DressWall(data, idx, wall);
      if (auto* picture = wall.GetComponent<Engine::SpriteRenderer>())
        picture->SetColor({terrainTint.r, terrainTint.g, terrainTint.b, picture->GetAlpha()});
      Engine::Ref<Block::BlockController> block(static_cast<Block::BlockController*>(controller));
      // Column 0 rises after 0.1 s and column 3 after 0.16 s. The callback tests its reference
      // because the block may be gone by then.
      Engine::After(
          static_cast<float>(x) * WALL_COLUMN_STEP + WALL_DELAY,
          [block] {
            if (block) block->Show();
          },
          &wall);
      result.Blocks.push_back(block);
    }
  }

  // For a stage 10 columns wide the goals appear at 0.7 s, after the last column at 0.28 s; the
  // player follows at 1.0 s and play at 1.2 s.
  const float delay = static_cast<float>(sx) * WALL_COLUMN_STEP + GOAL_DELAY;
  const auto isGoal = [&data](std::int32_t idx) {
    const auto& goals = data.GoalBlockIdxList;
    return idx >= 0 && idx < data.Size.x * data.Size.y &&
           std::find(goals.begin(), goals.end(), idx) != goals.end();
  };
  for (const std::int32_t g : data.GoalBlockIdxList) {
    Engine::SceneObject& goalObject =
        Engine::Instantiate(goalTemplate, data.GetBlockPosByIdx(g), 0.0f, stageParent);
    Engine::Ref<Block::GoalController> goal(goalObject.GetComponent<Block::GoalController>());
    // Goals stacked in a column read as one tall goal: a haze runs behind the whole stack.
    const bool above = g + sx < sx * data.Size.y && isGoal(g + sx);
    const bool below = g >= sx && isGoal(g - sx);
    // The sprites are ordered top, middle, bottom. A goal with neighbours on both sides takes 1,
    // one with a goal only above it is the bottom and takes 2, and one with a goal only below it
    // is the top and takes 0. A lone goal gets no haze.
    const Engine::Sprite* haze = above || below ? goalColumnSprites[above && below ? 1
                                                                    : above        ? 2
                                                                                   : 0]
                                                : nullptr;
    if (haze && goal) {
      Engine::SceneObject& column = goalObject.CreateChild("GoalColumn");
      auto& renderer = column.AddComponent<Engine::SpriteRenderer>(haze);
      renderer.SetSortOrder(goalColumnSort);
      // The haze starts fully transparent, and the goal controller is given its renderer through
      // column.
      renderer.SetAlpha(0.0f);
      goal->column = &renderer;
    }
    result.Goals[g] = goal;
    Engine::After(
        delay,
        [goal] {
          if (goal) goal->Show();
        },
        &goalObject);
  }

  // Capturing a pointer keeps the callback from copying the whole stage record, which a capture of
  // data by value would do.
  const StageData* stage = &data;
  playerTimer = Engine::After(
      delay + PLAYER_DELAY,
      [this, stage] {
        player = Engine::Ref<Engine::SceneObject>(&playerManager->CreatePlayer(*stage));
        // Play is only scheduled once the player exists, so cancelling the player timer in time
        // also keeps play from starting.
        playTimer = Engine::After(
            PLAY_DELAY, [] { GameManager::GameStateHandler::OnPlay(); }, &Object());
      },
      &Object());
  return result;
}

}  // namespace Game::Stage
