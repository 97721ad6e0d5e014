#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/EventStream.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

class InputState;
class UiText;

/// A one-line text field. A click focuses it (one field has the focus at a time); while focused it
/// takes the typed text of each frame (InputState::Text), Backspace, Delete, Left/Right/Home/End
/// for the caret, and ends the edit on Enter, Escape or a press anywhere else. `TextDisplay` shows
/// the value (or `Placeholder` when empty and not focused) and the caret is drawn after it.
class UiTextInput : public Component, public PointerHandler {
 public:
  /// An empty, interactable field without a limit.
  UiTextInput() { SetWantsUpdate(false); }

  /// What the characters typed may be.
  enum class Content { Standard, Integer };

  /// The text that shows the value.
  Ref<UiText> TextDisplay;
  /// The text shown while the value is empty.
  Ref<UiText> Placeholder;
  /// What may be typed.
  Content ContentType = Content::Standard;
  /// 0: no limit; otherwise the most characters (code points) the value holds.
  int CharacterLimit = 0;
  /// The field's own switch (the groups above it count too).
  bool Interactable = true;

  /// The value, UTF-8.
  const std::string& Text() const { return text; }
  /// Sets the value (filtered and limited); notifies the value stream if it changed.
  void SetText(std::string value);
  /// Caret as a code-point index into the value.
  int CaretIndex() const { return caret; }
  /// Whether the field has the keyboard.
  bool IsFocused() const;
  /// Takes the focus from whichever field had it.
  void Focus();
  /// Gives the focus up; ends the edit.
  void Blur();

  /// Every change of the value.
  const EventStream<std::string>& OnValueChanged() const { return valueChanged; }
  /// The value when an edit ends (focus lost, Enter, Escape).
  const EventStream<std::string>& OnEndEdit() const { return endEdit; }

  void OnPointerClick(const PointerData& data) override;

  /// Called by the UI system while focused, once a frame, with that frame's input.
  void TakeInput(const InputState& input);
  /// Called by the UI system when the focus leaves this field.
  void FocusLost();

 protected:
  void OnCreated() override { RefreshDisplay(); }
  void OnDisabled() override;

 private:
  bool AcceptsAt(char32_t c, int position, const std::vector<char32_t>& chars) const;
  void Insert(const std::string& utf8);
  void RefreshDisplay();

  std::string text;
  int caret = 0;
  EventStream<std::string> valueChanged;
  EventStream<std::string> endEdit;
};

}  // namespace Engine
