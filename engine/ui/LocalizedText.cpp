/*
 * Keeps one text on an object in step with the chosen language. Its source is a keyed message, a
 * composing function or a fixed string, and each setter clears what the others left behind. The
 * first two share one language subscription and go through Apply, while a fixed string drops the
 * subscription and is written directly. Listeners hear of a change only when the shown text really
 * differs.
 */
#include "engine/ui/LocalizedText.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/UiText.h"

namespace Engine {

LocalizedText& LocalizedText::Of(UiText& text) {
  return Of(text.Object());
}

LocalizedText& LocalizedText::Of(SceneObject& object) {
  if (auto* existing = object.GetComponent<LocalizedText>()) return *existing;
  return object.AddComponent<LocalizedText>();
}

void LocalizedText::Set(std::string newKey, MessageArgs newArgs) {
  key = std::move(newKey);
  args = std::move(newArgs);
  composed = nullptr;
  plain = false;
  // The handler reads the members when it runs, so one subscription serves every later key or
  // composer.
  if (!languageChanged.Active())
    languageChanged = Localization::Changed().Subscribe([this](Unit) { Apply(); });
  Apply();
}

void LocalizedText::SetComposed(std::function<std::string()> compose) {
  key.clear();
  args.clear();
  composed = std::move(compose);
  plain = false;
  if (!languageChanged.Active())
    languageChanged = Localization::Changed().Subscribe([this](Unit) { Apply(); });
  Apply();
}

void LocalizedText::SetPlain(std::string text) {
  key.clear();
  args.clear();
  composed = nullptr;
  plain = true;
  // A subscription left alive would let a language change run Apply with an empty key and
  // overwrite the plain text.
  languageChanged.Dispose();
  if (UiText* ui = Object().GetComponent<UiText>()) {
    if (ui->GetText() == text) return;
    ui->SetText(std::move(text));
  } else if (TextRenderer* world = Object().GetComponent<TextRenderer>()) {
    if (world->GetText() == text) return;
    world->SetText(std::move(text));
  } else {
    return;
  }
  changed.Publish(Unit{});
}

void LocalizedText::Apply() {
  // The composer wins over the key, which is why Set must null it.
  std::string value = composed ? composed() : Localization::Text(key, args);
  if (UiText* text = Object().GetComponent<UiText>()) {
    if (value == text->GetText()) return;
    text->SetText(std::move(value));
  } else if (TextRenderer* world = Object().GetComponent<TextRenderer>()) {
    if (value == world->GetText()) return;
    world->SetText(std::move(value));
  } else {
    return;
  }
  changed.Publish(Unit{});
}

}  // namespace Engine
