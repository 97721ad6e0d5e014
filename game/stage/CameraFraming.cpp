/*
 * Works out which camera offset and size show a whole stage inside the free band of the screen.
 * ContentBox gives the world area to show and Band the area a framing offers; Fits compares the
 * two with margins, and Suggest enlarges the size until Fits agrees.
 */
#include "game/stage/CameraFraming.h"

#include <algorithm>
#include <cmath>

namespace Game::Stage {
namespace {

// The small subtraction keeps float noise from costing a whole step: 4.6 goes up to 4.75, but
// 4.50001 stays at 4.5.
float UpToQuarter(float value) {
  return std::ceil(value * 4.0f - 1e-4f) / 4.0f;
}
float NearestQuarter(float value) {
  return std::round(value * 4.0f) / 4.0f;
}

}  // namespace

CameraFraming::Box CameraFraming::ContentBox(const StageData& data, int highestRow) {
  const float halfWidth = static_cast<float>(data.Size.x) * 0.5f;
  // Row r has its centre at r - Size.y / 2 - 1, the same placement as every block.
  const float rowZero = -static_cast<float>(data.Size.y) * 0.5f - 1.0f;
  // A reached row above the stage raises the box, a lower one never shrinks it. With Size.y 4 and
  // highestRow 5, the box runs from -3.5 to 2.5.
  const int topRow = std::max(data.Size.y - 1, highestRow);
  return {-halfWidth, halfWidth, rowZero - 0.5f, rowZero + static_cast<float>(topRow) + 0.5f};
}

// The orthographic size is half the screen height. With no offsets the size is 6, so the band
// spans x from -3.375 to 3.375 and y from -2.64 to 4.56.
CameraFraming::Box CameraFraming::Band(const Framing& framing) {
  const float size = HOME_SIZE + framing.SizeOffset;
  const float x = HOME_X + framing.Offset.x;
  const float y = HOME_Y + framing.Offset.y;
  const float bottom = y - size;
  return {x - size * ASPECT, x + size * ASPECT, bottom + 2.0f * size * BAND_BOTTOM,
          bottom + 2.0f * size * BAND_TOP};
}

bool CameraFraming::Fits(const StageData& data, int highestRow, const Framing& framing) {
  const Box content = ContentBox(data, highestRow);
  const Box band = Band(framing);
  return band.Left <= content.Left - MARGIN_X && band.Right >= content.Right + MARGIN_X &&
         band.Bottom <= content.Bottom - MARGIN_Y && band.Top >= content.Top + MARGIN_Y;
}

CameraFraming::Framing CameraFraming::Suggest(const StageData& data, int highestRow) {
  const Box content = ContentBox(data, highestRow);
  const float forWidth = (content.Right - content.Left + 2.0f * MARGIN_X) / (2.0f * ASPECT);
  const float forHeight =
      (content.Top - content.Bottom + 2.0f * MARGIN_Y) / (2.0f * (BAND_TOP - BAND_BOTTOM));
  float size = UpToQuarter(std::max({forWidth, forHeight, MIN_SIZE}));
  const float centreY = (content.Top + content.Bottom) * 0.5f;
  // Rounding the offset can move the band by up to 0.125, so the first size may fail Fits. Each
  // further quarter adds about 0.14 at either side and 0.15 above and below, which outweighs that
  // shift.
  while (true) {
    // The band's centre sits above the camera's centre by this share of the size.
    const float bandLift = size * (BAND_BOTTOM + BAND_TOP - 1.0f);
    const Framing framing{{NearestQuarter((content.Left + content.Right) * 0.5f) - HOME_X,
                           NearestQuarter(centreY - bandLift) - HOME_Y},
                          size - HOME_SIZE};
    if (Fits(data, highestRow, framing)) {
      return framing;
    }
    size += 0.25f;
  }
}

}  // namespace Game::Stage
