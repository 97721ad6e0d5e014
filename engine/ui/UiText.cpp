#include "engine/ui/UiText.h"

#include "engine/ui/UiPainter.h"
#include "engine/ui/Utf8.h"

namespace Engine {

void UiText::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  styles.clear();
  laidOut = false;
}

void UiText::SetFontSize(float size) {
  if (size == fontSize) return;
  fontSize = size;
  laidOut = false;
}

void UiText::SetAlignment(TextAnchor a) {
  if (a == alignment) return;
  alignment = a;
  laidOut = false;
}

const std::vector<TextCharacter>& UiText::Characters() const {
  const RectTransform* rect = Rect();
  const UiRect area = rect ? rect->Rect() : UiRect{};
  if (!laidOut || !(area == laidOutIn)) {
    laidOutIn = area;
    Relayout();
    laidOut = true;
  }
  return characters;
}

void UiText::Relayout() const {
  characters.clear();
  const std::vector<char32_t> codepoints = Utf8::Decode(text);
  const float advance = fontSize * 0.5f;
  float x = laidOutIn.x;
  const float top = laidOutIn.y + laidOutIn.height;
  for (char32_t c : codepoints) {
    TextCharacter ch;
    ch.Codepoint = c;
    ch.Visible = c > ' ';
    ch.Rect = {x, top - fontSize, ch.Visible ? advance : 0.0f, ch.Visible ? fontSize : 0.0f};
    x += advance;
    characters.push_back(ch);
  }
}

Vector2 UiText::CaretPosition(int index) const {
  const auto& chars = Characters();
  if (chars.empty()) return {laidOutIn.x, laidOutIn.y + laidOutIn.height * 0.5f};
  if (index < static_cast<int>(chars.size()) && index >= 0)
    return {chars[static_cast<std::size_t>(index)].Rect.x,
            chars[static_cast<std::size_t>(index)].Rect.y + fontSize * 0.5f};
  const TextCharacter& last = chars.back();
  return {last.Rect.x + last.Rect.width, last.Rect.y + fontSize * 0.5f};
}

UiText::CharacterStyle* UiText::Style(int index) {
  if (index < 0 || index >= CharacterCount()) return nullptr;
  if (styles.size() < Characters().size()) styles.resize(Characters().size());
  return &styles[static_cast<std::size_t>(index)];
}

const UiText::CharacterStyle* UiText::FindStyle(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= styles.size()) return nullptr;
  return &styles[static_cast<std::size_t>(index)];
}

Vector2 UiText::GetCharacterScale(int index) const {
  const CharacterStyle* s = FindStyle(index);
  return s ? s->Scale : Vector2{1, 1};
}

void UiText::SetCharacterScale(int index, Vector2 scale) {
  if (CharacterStyle* s = Style(index)) s->Scale = scale;
}

Vector2 UiText::GetCharacterOffset(int index) const {
  const CharacterStyle* s = FindStyle(index);
  return s ? s->Offset : Vector2{};
}

void UiText::SetCharacterOffset(int index, Vector2 offset) {
  if (CharacterStyle* s = Style(index)) s->Offset = offset;
}

Color UiText::GetCharacterColor(int index) const {
  const CharacterStyle* s = FindStyle(index);
  return s && s->Tint ? *s->Tint : GetColor();
}

void UiText::SetCharacterColor(int index, Color c) {
  if (CharacterStyle* s = Style(index)) s->Tint = c;
}

void UiText::SetCharacterAlpha(int index, float a) {
  if (CharacterStyle* s = Style(index)) {
    Color c = s->Tint ? *s->Tint : GetColor();
    c.a = a;
    s->Tint = c;
  }
}

void UiText::Paint(UiPainter& painter, float groupAlpha) const {
  (void)painter;
  (void)groupAlpha;
}

}  // namespace Engine
