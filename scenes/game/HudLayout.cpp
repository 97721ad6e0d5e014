#include "scenes/game/HudLayout.h"

#include <algorithm>

namespace Scenes {

namespace {
// Room at the screen's edges, between neighbours and between the two groups of a row.
constexpr float EDGE = 20.0f;
constexpr float GAP = 10.0f;
constexpr float GROUP_GAP = 30.0f;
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

  // Five HUD buttons: three on the left, two on the right.
  const float hud =
      std::min(layout.HudButtonSize, (width - 2.0f * EDGE - 3.0f * GAP - GROUP_GAP) / 5.0f);
  layout.HudButtonSize = hud;
  layout.HudButtonTop = TOP_EDGE + hud * 0.5f;
  for (int i = 0; i < 3; ++i)
    layout.LeftX[static_cast<std::size_t>(i)] =
        EDGE + hud * 0.5f + static_cast<float>(i) * (hud + GAP);
  layout.RightX = {-(EDGE + hud * 1.5f + GAP), -(EDGE + hud * 0.5f)};
  layout.CaptionTop = layout.HudButtonTop + hud * 0.5f + CAPTION_DROP;

  // The caption line: the stage on the left two fifths, the moves on the rest.
  const float line = width - 2.0f * EDGE;
  layout.StageCaptionWidth = line * 0.4f;
  layout.StageCaptionX = EDGE + layout.StageCaptionWidth * 0.5f;
  layout.MovesWidth = line * 0.6f - GAP;
  layout.MovesX = -(EDGE + layout.MovesWidth * 0.5f);
  layout.DeadEndWidth = std::min(layout.DeadEndWidth, line);

  // The pad: the arrows as a pair on the left, clone and switch as a pair on the right.
  const float pad =
      std::min(layout.PadButtonSize, (width - 2.0f * EDGE - 2.0f * GAP - GROUP_GAP) / 4.0f);
  layout.PadButtonSize = pad;
  layout.PadButtonY = PAD_BOTTOM + pad * 0.5f;
  const float first = EDGE + pad * 0.5f;
  const float last = width - EDGE - pad * 0.5f;
  layout.PadX = {first, first + pad + GAP, last - pad - GAP, last};
  layout.HintsWidth = std::min(layout.HintsWidth, width - 2.0f * EDGE);
  layout.CloneRowY = layout.PadButtonY + pad * 0.5f + CLONE_LIFT;
  return layout;
}

}  // namespace Scenes
