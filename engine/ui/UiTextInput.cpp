/*
 * Edits one line of text as a list of code points: each edit decodes the UTF-8 value, alters the
 * list and encodes it again, so the caret counts code points rather than bytes. The UI system
 * holds the focus; the field asks for it and compares. Typing passes from TakeInput to Insert, and
 * both Insert and SetText filter through AcceptsAt.
 */
#include "engine/ui/UiTextInput.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/platform/Runtime.h"
#include "engine/text/Utf8.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/UiText.h"
#include "engine/ui/internal/UiSystem.h"

namespace Engine {

namespace {
std::string Join(const std::vector<char32_t>& chars) {
  std::string out;
  for (char32_t c : chars) out += Utf8::Encode(c);
  return out;
}
}  // namespace

// `position` is where `c` would go in `chars`. In Integer mode nothing may go in at 0 of "-5": a
// digit would make "7-5", and a sign would be the second one.
bool UiTextInput::AcceptsAt(char32_t c, int position, const std::vector<char32_t>& chars) const {
  if (c < 0x20 || c == 0x7F) return false;
  if (ContentType == Content::Standard) return true;
  if (c >= '0' && c <= '9')
    return position > 0 || chars.empty() || (chars[0] != '-' && chars[0] != '+');
  // A sign only in front, and only one.
  return (c == '-' || c == '+') && position == 0 &&
         (chars.empty() || (chars[0] != '-' && chars[0] != '+'));
}

// Filters against what has been kept so far: in Integer mode "1-2" becomes "12". The value is
// stored and shown before listeners are told, so they read the new one.
void UiTextInput::SetText(std::string value) {
  std::vector<char32_t> kept;
  for (char32_t c : Utf8::Decode(value)) {
    if (CharacterLimit > 0 && static_cast<int>(kept.size()) >= CharacterLimit) break;
    if (AcceptsAt(c, static_cast<int>(kept.size()), kept)) kept.push_back(c);
  }
  std::string next = Join(kept);
  caret = std::min(caret, static_cast<int>(kept.size()));
  const bool changed = next != text;
  text = std::move(next);
  RefreshDisplay();
  if (changed) valueChanged.Publish(text);
}

bool UiTextInput::IsFocused() const {
  return Runtime::HasCurrent() && Runtime::Current().Ui().Focused() == this;
}

void UiTextInput::Focus() {
  if (Runtime::HasCurrent()) Runtime::Current().Ui().SetFocus(this);
}

void UiTextInput::Blur() {
  if (IsFocused()) Runtime::Current().Ui().SetFocus(nullptr);
}

void UiTextInput::OnPointerClick(const PointerData&) {
  if (!Interactable || !IsActiveAndEnabled() || !GroupFader::IsInteractable(Object())) return;
  // The focus is taken before the refresh, because RefreshDisplay shows the placeholder of an
  // empty field that is not focused.
  Focus();
  caret = static_cast<int>(Utf8::Decode(text).size());
  RefreshDisplay();
}

void UiTextInput::OnDisabled() {
  Blur();
}

void UiTextInput::FocusLost() {
  RefreshDisplay();
  endEdit.Publish(text);
}

// `caret` must already lie within the value, which TakeInput ensures by clamping it. Refused
// characters are skipped while the rest still go in, and one notice covers them all.
void UiTextInput::Insert(const std::string& utf8) {
  std::vector<char32_t> chars = Utf8::Decode(text);
  bool changed = false;
  for (char32_t c : Utf8::Decode(utf8)) {
    if (CharacterLimit > 0 && static_cast<int>(chars.size()) >= CharacterLimit) break;
    if (!AcceptsAt(c, caret, chars)) continue;
    chars.insert(chars.begin() + caret, c);
    ++caret;
    changed = true;
  }
  text = Join(chars);
  if (changed) valueChanged.Publish(text);
}

void UiTextInput::TakeInput(const InputState& input) {
  std::vector<char32_t> chars = Utf8::Decode(text);
  const int count = static_cast<int>(chars.size());
  caret = std::clamp(caret, 0, count);
  // Ending the edit returns early, so text typed in the same frame is not inserted.
  if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Escape)) {
    Blur();
    return;
  }
  if (input.GetKeyDown(Key::Backspace) && caret > 0) {
    chars.erase(chars.begin() + (caret - 1));
    --caret;
    text = Join(chars);
    valueChanged.Publish(text);
  }
  if (input.GetKeyDown(Key::Left) && caret > 0) --caret;
  if (input.GetKeyDown(Key::Right) && caret < static_cast<int>(chars.size())) ++caret;
  if (!input.Text().empty()) Insert(input.Text());
  RefreshDisplay();
}

void UiTextInput::RefreshDisplay() {
  const bool showPlaceholder = text.empty() && !IsFocused();
  if (TextDisplay.alive()) TextDisplay->SetText(text);
  if (Placeholder.alive()) Placeholder->Object().SetActive(showPlaceholder);
}

}  // namespace Engine
