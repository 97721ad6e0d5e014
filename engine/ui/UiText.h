#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"

namespace Engine {

/// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// One laid-out character of a UiText. `Rect` is the glyph's quad in the element's local units
/// (pivot origin, y up) before any per-character animation; spaces and line breaks have an empty,
/// invisible rect at their pen position.
struct TextCharacter {
  char32_t Codepoint = 0;
  UiRect Rect{};
  bool Visible = false;
};

/// Text drawn in the element's rectangle with the game font. `FontSize` is the line height in
/// layout units. Every code point of the text is one character index (line breaks and spaces
/// included), and each character can be animated on its own: scale about its centre, an offset in
/// the text's local units, and a colour (its alpha is the character's fade) that replaces the
/// text's colour for that character. Setting a different text resets the per-character values.
/// Not a raycast target unless asked.
class UiText : public UiGraphic {
 public:
  UiText() { RaycastTarget = false; }
  explicit UiText(std::string text, float fontSize = 48.0f)
      : text(std::move(text)), fontSize(fontSize) {
    RaycastTarget = false;
  }

  const std::string& GetText() const { return text; }
  void SetText(std::string value);
  float GetFontSize() const { return fontSize; }
  void SetFontSize(float size);
  TextAnchor GetAlignment() const { return alignment; }
  void SetAlignment(TextAnchor a);

  /// The characters laid out for the present text, size, alignment and rectangle.
  const std::vector<TextCharacter>& Characters() const;
  int CharacterCount() const { return static_cast<int>(Characters().size()); }
  /// Local x (element units) of the caret before character `index` (index == count: the end).
  Vector2 CaretPosition(int index) const;

  Vector2 GetCharacterScale(int index) const;
  void SetCharacterScale(int index, Vector2 scale);
  Vector2 GetCharacterOffset(int index) const;
  void SetCharacterOffset(int index, Vector2 offset);
  /// The character's own colour if one was set, else the text's colour.
  Color GetCharacterColor(int index) const;
  void SetCharacterColor(int index, Color c);
  float GetCharacterAlpha(int index) const { return GetCharacterColor(index).a; }
  void SetCharacterAlpha(int index, float a);
  /// Drops every per-character value.
  void ResetCharacters() { styles.clear(); }

  void Paint(UiPainter& painter, float groupAlpha) const override;

 private:
  struct CharacterStyle {
    Vector2 Scale{1, 1};
    Vector2 Offset{};
    std::optional<Color> Tint;
  };
  CharacterStyle* Style(int index);
  const CharacterStyle* FindStyle(int index) const;
  void Relayout() const;

  std::string text;
  float fontSize = 48.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  std::vector<CharacterStyle> styles;
  mutable std::vector<TextCharacter> characters;
  mutable bool laidOut = false;
  mutable UiRect laidOutIn{};
};

}  // namespace Engine
