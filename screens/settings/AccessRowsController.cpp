/*
 * Shows the current language, motion and size choices and changes them on a press. The settings
 * themselves live in AccessSettings and Localization; each handler that changes one then redraws
 * the three values from there, so no copy is held here that could go stale.
 */
#include "screens/settings/AccessRowsController.h"

#include <string>

#include "common/access/AccessSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UiText.h"

namespace Settings {

using Common::Access::AccessSettings;

void AccessRowsController::OnCreated() {
  // Covers a language change made outside these buttons too; the subscription is tied to this
  // object.
  Engine::Localization::Changed().Subscribe([this](Engine::Unit) { ShowValues(); }).AddTo(Object());
  ShowValues();
}

void AccessRowsController::ShowValues() {
  if (languageValue)
    if (const auto* catalogue = Engine::Localization::Catalogue(Engine::Localization::Language()))
      languageValue->SetText(catalogue->Name());
  if (motionValue)
    Engine::LocalizedText::Of(*motionValue)
        .Set(AccessSettings::ReducedMotion() ? "settings.motion_reduced" : "settings.motion_full");
  if (sizeValue)
    Engine::LocalizedText::Of(*sizeValue)
        .Set("settings.ui_size_value", {{"n", std::to_string(AccessSettings::UiSize())}});
}

void AccessRowsController::OnLanguageButton() {
  AccessSettings::NextLanguage();
  ShowValues();
}

void AccessRowsController::OnMotionButton() {
  AccessSettings::SetReducedMotion(!AccessSettings::ReducedMotion());
  ShowValues();
}

void AccessRowsController::OnSizeButton() {
  AccessSettings::NextUiSize();
  ShowValues();
}

void AccessRowsController::OnKeysButton() {
  if (keysWindow) keysWindow->SetActive(true);
}

}  // namespace Settings
