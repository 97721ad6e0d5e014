#pragma once
#include <array>

#include "scenes/game/CloneLimitDisplay.h"
#include "scenes/game/GameHud.h"

namespace Scenes {

/// Where the game screen's HUD, captions, pad and clone row stand at an interface scale, in the
/// canvas's own units (the screen is 1080 / scale wide). At 1 the classic layout; larger, the
/// two button rows reflow to the narrower width: gaps shrink first, then the buttons, so each
/// row still fits across the screen and the board keeps the room between the bands.
struct HudLayout {
  /// The canvas's width in its own units.
  float Width = 1080.0f;
  /// HUD buttons: size and distance of their centres from the top edge.
  float HudButtonSize = GameHud::HUD_BUTTON_SIZE;
  float HudButtonTop = GameHud::HUD_BUTTON_TOP;
  /// Centres of the retry, undo and hint buttons from the left edge.
  std::array<float, 3> LeftX{GameHud::HUD_LEFT_X[0], GameHud::HUD_LEFT_X[1],
                             GameHud::HUD_LEFT_X[2]};
  /// Centres of the select and settings buttons from the right edge (negative).
  std::array<float, 2> RightX{-280.0f, -110.0f};
  /// The caption line: distance of its middle from the top edge, its height.
  float CaptionTop = GameHud::CAPTION_TOP;
  float CaptionHeight = GameHud::CAPTION_HEIGHT;
  /// The stage caption's centre from the left edge and width; the moves' centre from the right
  /// edge (negative) and width; the dead-end plate's width.
  float StageCaptionX = GameHud::HUD_LEFT_X[1];
  float StageCaptionWidth = 480.0f;
  float MovesX = -315.0f;
  float MovesWidth = 560.0f;
  float DeadEndWidth = 1000.0f;
  float DeadEndHeight = 110.0f;
  /// Pad buttons: size, centres' height above the bottom edge, centres from the left edge.
  float PadButtonSize = GameHud::PAD_BUTTON_SIZE;
  float PadButtonY = GameHud::PAD_BUTTON_Y;
  std::array<float, 4> PadX{GameHud::PAD_BUTTON_X[0], GameHud::PAD_BUTTON_X[1],
                            GameHud::PAD_BUTTON_X[2], GameHud::PAD_BUTTON_X[3]};
  /// The key hints' strip width under the pad.
  float HintsWidth = 1060.0f;
  /// The clone row's centre above the bottom edge, and the icons' size.
  float CloneRowY = CloneLimitDisplay::ROW_Y;
  float CloneIconSize = CloneLimitDisplay::ICON_SIZE;
  /// The interface scale this layout is for.
  float Scale = 1.0f;

  /// Screen layout units (of the 1920-tall screen) the HUD and captions keep from the top edge.
  float ReservedTop() const {
    return (CaptionTop + (CaptionHeight > DeadEndHeight ? CaptionHeight : DeadEndHeight) * 0.5f) *
           Scale;
  }
  /// Screen layout units the pad, its hints and the clone row keep from the bottom edge.
  float ReservedBottom() const { return (CloneRowY + CloneIconSize * 0.5f) * Scale; }

  /// The layout at `scale` (1: the classic one).
  static HudLayout For(float scale);
};

}  // namespace Scenes
