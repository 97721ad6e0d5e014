#include "engine/ui/LocalizedText.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/UiText.h"

namespace Engine {

LocalizedText& LocalizedText::Of(UiText& text) {
  if (auto* existing = text.Object().GetComponent<LocalizedText>()) return *existing;
  return text.Object().AddComponent<LocalizedText>();
}

void LocalizedText::Set(std::string newKey, MessageArgs newArgs) {
  key = std::move(newKey);
  args = std::move(newArgs);
  if (!languageChanged.Active())
    languageChanged = Localization::Changed().Subscribe([this](Unit) { Apply(); });
  Apply();
}

void LocalizedText::Apply() {
  UiText* text = Object().GetComponent<UiText>();
  if (!text) return;
  std::string value = Localization::Text(key, args);
  if (value == text->GetText()) return;
  text->SetText(std::move(value));
  changed.Publish(Unit{});
}

}  // namespace Engine
