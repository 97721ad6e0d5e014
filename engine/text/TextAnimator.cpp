/*
 * Keeps a scale, an offset and an optional colour for each character index, applied when the text
 * is drawn rather than when it is laid out. Reads share one bounds-checked lookup that falls back
 * to a default state, and writes outside the range are dropped.
 */
#include "engine/text/TextAnimator.h"

namespace Engine {

namespace {
const TextAnimator::CharState UNTOUCHED{};
}

void TextAnimator::SetCharacterCount(int count) {
  states.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
}

// The reference points into the vector or at the shared default, so do not hold it across
// SetCharacterCount, which may move the states.
const TextAnimator::CharState& TextAnimator::State(int index) const {
  if (index < 0 || index >= CharacterCount()) return UNTOUCHED;
  return states[static_cast<std::size_t>(index)];
}

Vector2 TextAnimator::GetCharScale(int index) const {
  return State(index).scale;
}

void TextAnimator::SetCharScale(int index, Vector2 scale) {
  if (index >= 0 && index < CharacterCount()) states[static_cast<std::size_t>(index)].scale = scale;
}

Vector2 TextAnimator::GetCharOffset(int index) const {
  return State(index).offset;
}

void TextAnimator::SetCharOffset(int index, Vector2 offset) {
  if (index >= 0 && index < CharacterCount())
    states[static_cast<std::size_t>(index)].offset = offset;
}

Color TextAnimator::GetCharColor(int index) const {
  const CharState& s = State(index);
  return s.hasColor ? s.color : BaseColor();
}

void TextAnimator::SetCharColor(int index, Color color) {
  if (index < 0 || index >= CharacterCount()) return;
  CharState& s = states[static_cast<std::size_t>(index)];
  s.hasColor = true;
  s.color = color;
}

// This also fixes the character's red, green and blue at their present values, so later changes of
// the text's colour no longer reach it.
void TextAnimator::SetCharAlpha(int index, float alpha) {
  Color c = GetCharColor(index);
  c.a = alpha;
  SetCharColor(index, c);
}

void TextAnimator::Reset() {
  for (CharState& s : states) s = CharState{};
}

}  // namespace Engine
