#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

/// Per-character transforms of a laid-out text: scale about the character's own centre, offset
/// from its laid-out place (text units, y up whichever way the text's space points), and a colour
/// that replaces the text's colour for that character once set. Character i is the i-th code
/// point of the text, spaces and line breaks included. Owned by its text component and lives as
/// long as it; the tween system's per-character tweens drive it.
class TextAnimator {
 public:
  /// How one character is drawn away from its laid-out place and colour.
  struct CharState {
    /// Scale about the character's centre.
    Vector2 scale{1, 1};
    /// Shift from the laid-out place, text units, y up.
    Vector2 offset{};
    /// Whether `color` replaces the text's colour.
    bool hasColor = false;
    /// The character's own colour, drawn instead of the text's while hasColor is set.
    Color color{};
  };

  /// `baseColor` gives the text's current colour (what an untouched character shows).
  explicit TextAnimator(std::function<Color()> baseColor = {}) : baseColor(std::move(baseColor)) {}

  /// Characters of the text it animates (code points, spaces included).
  int CharacterCount() const { return static_cast<int>(states.size()); }
  /// Called by the text component when its text changes: states of indices that remain are kept.
  void SetCharacterCount(int count);

  /// Indices outside 0..count-1 read as untouched and ignore writes.
  Vector2 GetCharScale(int index) const;
  void SetCharScale(int index, Vector2 scale);
  Vector2 GetCharOffset(int index) const;
  void SetCharOffset(int index, Vector2 offset);
  /// The character's colour: its own once set, the text's colour before.
  Color GetCharColor(int index) const;
  void SetCharColor(int index, Color color);
  /// The alpha of the character's colour, what fades tween.
  float GetCharAlpha(int index) const { return GetCharColor(index).a; }
  /// Sets only the alpha, keeping the character's current colour.
  void SetCharAlpha(int index, float alpha);

  /// Everything set for character `index`, as the text component draws it.
  const CharState& State(int index) const;
  /// Every character back to untouched.
  void Reset();

 private:
  Color BaseColor() const { return baseColor ? baseColor() : Color::White(); }
  std::function<Color()> baseColor;
  std::vector<CharState> states;
};

}  // namespace Engine
