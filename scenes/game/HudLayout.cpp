#include "scenes/game/HudLayout.h"

#include <algorithm>

namespace Scenes {

namespace {
// Room at the screen's edges, between neighbours and between the two groups of a row, in screen
// layout units: the gaps stay as they are on screen, so that a larger size never leaves a button
// smaller than the size before.
constexpr float EDGE = 20.0f;
constexpr float GAP = 10.0f;
constexpr float GROUP_GAP = 30.0f;
// Between the stage's caption and the moves, so that the two never read as one line.
constexpr float CAPTION_GAP = 50.0f;
// Above the buttons, and from their lower edge to the caption line's middle.
constexpr float TOP_EDGE = 35.0f;
constexpr float CAPTION_DROP = 65.0f;
// The pad's lower edge (over the key hints) and the clone row's lift over the pad's top.
constexpr float PAD_BOTTOM = 115.0f;
constexpr float CLONE_LIFT = 95.0f;
}  // namespace

HudLayout HudLayout::For(float scale) {
  HudLayout layout;
  if (scale <= 1.0f) return layout;
  layout.Scale = scale;
  const float width = 1080.0f / scale;
  layout.Width = width;
  const float edge = EDGE / scale;
  const float gap = GAP / scale;
  const float groupGap = GROUP_GAP / scale;

  // Five HUD buttons: three on the left, two on the right.
  const float hud =
      std::min(layout.HudButtonSize, (width - 2.0f * edge - 3.0f * gap - groupGap) / 5.0f);
  layout.HudButtonSize = hud;
  layout.HudButtonTop = TOP_EDGE + hud * 0.5f;
  for (int i = 0; i < 3; ++i)
    layout.LeftX[static_cast<std::size_t>(i)] =
        edge + hud * 0.5f + static_cast<float>(i) * (hud + gap);
  layout.RightX = {-(edge + hud * 1.5f + gap), -(edge + hud * 0.5f)};
  layout.CaptionTop = layout.HudButtonTop + hud * 0.5f + CAPTION_DROP;

  // The caption line: the stage on the left two fifths, the moves on the rest.
  const float line = width - 2.0f * edge;
  layout.StageCaptionWidth = line * 0.4f;
  layout.StageCaptionX = edge + layout.StageCaptionWidth * 0.5f;
  layout.MovesWidth = line * 0.6f - CAPTION_GAP / scale;
  layout.MovesX = -(edge + layout.MovesWidth * 0.5f);
  layout.DeadEndWidth = std::min(layout.DeadEndWidth, line);

  // The pad: the arrows as a pair on the left, clone and switch as a pair on the right.
  const float pad =
      std::min(layout.PadButtonSize, (width - 2.0f * edge - 2.0f * gap - groupGap) / 4.0f);
  layout.PadButtonSize = pad;
  layout.PadButtonY = PAD_BOTTOM + pad * 0.5f;
  const float first = edge + pad * 0.5f;
  const float last = width - edge - pad * 0.5f;
  layout.PadX = {first, first + pad + gap, last - pad - gap, last};
  layout.HintsWidth = std::min(layout.HintsWidth, width - 2.0f * edge);
  layout.CloneRowY = layout.PadButtonY + pad * 0.5f + CLONE_LIFT;
  return layout;
}

}  // namespace Scenes
