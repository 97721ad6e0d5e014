/*
 * Holds a text with its style and font, and lays it out lazily: setters mark it dirty, and Layout
 * rebuilds the cached result when next asked.
 */
#include "engine/text/TextBlock.h"

#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace Engine {

TextBlock::TextBlock(const TextStyle& style, std::function<Color()> baseColor)
    : style(style), animator(std::move(baseColor)) {}

void TextBlock::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  animator.SetCharacterCount(Utf8::Length(text));
  dirty = true;
}

void TextBlock::SetFont(Font* value) {
  font = value;
  dirty = true;
}

void TextBlock::SetStyle(const TextStyle& value) {
  style = value;
  dirty = true;
}

void TextBlock::SetSize(float emSize) {
  style.Size = emSize;
  dirty = true;
}

void TextBlock::SetAlignment(TextAlignX x, TextAlignY y) {
  style.AlignX = x;
  style.AlignY = y;
  dirty = true;
}

const TextLayoutResult& TextBlock::Layout(Vector2 box) const {
  Font* f = font ? font : Font::Default();
  if (!f) {
    layout = {};
    return layout;
  }
  // The font in use can change without SetFont, through Font::Default(), and a new generation
  // makes cached atlas coordinates stale.
  if (dirty || !(box == laidOutBox) || f != layoutFont || f->Generation() != layoutGeneration) {
    layout = TextLayout::Layout(*f, text, style, box);
    laidOutBox = box;
    layoutFont = f;
    // Read after the layout, because fetching glyphs may itself have raised the generation.
    layoutGeneration = f->Generation();
    dirty = false;
  }
  return layout;
}

}  // namespace Engine
