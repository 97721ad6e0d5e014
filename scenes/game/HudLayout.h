#pragma once
#include <array>

namespace Scenes {

/// Where the game screen's HUD, captions, pad and clone row stand at an interface scale, in the
/// canvas's own units (the screen is 1080 / scale wide). At 1 the classic layout; larger, the
/// two button rows reflow to the narrower width: gaps shrink first, then the buttons, so each
/// row still fits across the screen and the board keeps the room between the bands.
struct HudLayout {
  /// The canvas's width in its own units.
  float Width = 1080.0f;
  /// HUD buttons: size and distance of their centres from the top edge.
  float HudButtonSize = 150.0f;
  float HudButtonTop = 110.0f;
  /// Centres of the retry, undo and hint buttons from the left edge.
  std::array<float, 3> LeftX{110.0f, 278.0f, 446.0f};
  /// Centres of the select and settings buttons from the right edge (negative).
  std::array<float, 2> RightX{-280.0f, -110.0f};
  /// The caption line: distance of its middle from the top edge, its height.
  float CaptionTop = 250.0f;
  float CaptionHeight = 100.0f;
  /// The stage caption's centre from the left edge and width; the moves' centre from the right
  /// edge (negative) and width; the dead-end plate's width.
  float StageCaptionX = 278.0f;
  float StageCaptionWidth = 480.0f;
  float MovesX = -315.0f;
  float MovesWidth = 560.0f;
  float DeadEndWidth = 1000.0f;
  float DeadEndHeight = 110.0f;
  /// Pad buttons: size, centres' height above the bottom edge, centres from the left edge.
  float PadButtonSize = 230.0f;
  float PadButtonY = 230.0f;
  std::array<float, 4> PadX{160.0f, 420.0f, 660.0f, 920.0f};
  /// The key hints' strip width under the pad.
  float HintsWidth = 1060.0f;
  /// The clone row's centre above the bottom edge, and the icons' size.
  float CloneRowY = 440.0f;
  float CloneIconSize = 100.0f;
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
