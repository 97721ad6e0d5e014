#include "game/game_camera/StageFit.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/stage/StageData.h"

namespace Game::GameCamera {

namespace {
// However much the HUD asks for, a sliver of the screen stays for the board.
constexpr float MIN_ROOM = 0.1f;
}  // namespace

StageFit::Box StageFit::Union(Box a, Box b) {
  const auto empty = [](const Box& box) {
    return box.Max.x <= box.Min.x || box.Max.y <= box.Min.y;
  };
  if (empty(a)) return b;
  if (empty(b)) return a;
  return {{std::min(a.Min.x, b.Min.x), std::min(a.Min.y, b.Min.y)},
          {std::max(a.Max.x, b.Max.x), std::max(a.Max.y, b.Max.y)}};
}

StageFit::Box StageFit::Board(const Stage::StageData& data) {
  if (data.Size.x <= 0 || data.Size.y <= 0) return {};
  const Engine::Vector3 first = data.GetBlockPosByIdx(0);
  const Engine::Vector2 min{first.x - 0.5f, first.y - 0.5f};
  return {min, {min.x + static_cast<float>(data.Size.x), min.y + static_cast<float>(data.Size.y)}};
}

StageFit::Framing StageFit::Fit(Framing authored, Box board, float reservedTop,
                                float reservedBottom) {
  const Engine::Vector2 boardSize = board.Max - board.Min;
  if (boardSize.x <= 0.0f || boardSize.y <= 0.0f || authored.Size <= 0.0f) return authored;
  const float height = Engine::Screen::LAYOUT_HEIGHT;
  const float top = std::clamp(reservedTop, 0.0f, height);
  const float bottom = std::clamp(reservedBottom, 0.0f, height - top);
  const float room = std::max(MIN_ROOM, (height - top - bottom) / height);
  const float aspect = Engine::Camera::ASPECT;

  Framing fit = authored;
  fit.Size = std::max({authored.Size, boardSize.y / (2.0f * room), boardSize.x / (2.0f * aspect)});
  // A layout row y (from the top) sees the world at centre.y + size - y / height * 2 size: the
  // board's top must be at or below the top band, its bottom at or above the bottom band.
  const float span = 2.0f * fit.Size / height;
  const float lowestY = board.Max.y - fit.Size + top * span;
  const float highestY = board.Min.y - fit.Size + (height - bottom) * span;
  fit.Center.y = std::clamp(authored.Center.y, lowestY, std::max(lowestY, highestY));
  const float halfWidth = fit.Size * aspect;
  const float leftmostX = board.Max.x - halfWidth;
  const float rightmostX = board.Min.x + halfWidth;
  fit.Center.x = std::clamp(authored.Center.x, leftmostX, std::max(leftmostX, rightmostX));
  return fit;
}

}  // namespace Game::GameCamera
