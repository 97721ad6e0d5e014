/*
 * Runs one stage button around a single enabled flag that gates its click. Initialize stores the
 * id and callback, sets the marks and turns the flag on. OnPressed and OnHide turn it off, after
 * which OnStageButton ignores clicks until Initialize runs again.
 */
#include "screens/select/StageButtonController.h"

#include <utility>

#include "common/ButtonController.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Select {

std::string StageButtonController::ActionName(std::int32_t stageId) {
  return "stage " + std::to_string(stageId);
}

void StageButtonController::Initialize(std::int32_t id, bool isCleared,
                                       std::function<void(std::int32_t)> onClick) {
  stageId = id;
  onClickAction = std::move(onClick);
  stageText->SetText(std::to_string(id));
  clearObject->SetActive(isCleared);
  // The row stays hidden until the manager's ShowStars supplies the real count.
  SetStars(0);
  SetEnabled(true);
  // The number is known only now, after the button's own creation bound whatever it had.
  if (button) button->action = ActionName(id);
  // StageCursor::Choose presses the button through this same action name.
  if (auto* pressable = Object().GetComponent<Engine::UiButton>())
    Engine::InputBindings::Bind(ActionName(id), *pressable);
}

void StageButtonController::SetStars(std::int32_t earned) {
  stars = earned;
  for (std::size_t i = 0; i < starImages.size(); ++i) {
    Engine::UiImage* star = starImages[i].Get();
    if (!star) continue;
    star->Object().SetActive(earned > 0);
    // With 2 earned, indexes 0 and 1 are lit and index 2 is dark.
    star->SetColor(static_cast<std::int32_t>(i) < earned ? LIT_STAR : DARK_STAR);
  }
}

void StageButtonController::OnStageButton() {
  if (!isEnabled) return;
  if (onClickAction) onClickAction(stageId);
}

void StageButtonController::OnHide() {
  SetEnabled(false);
  canvasGroup->Alpha = 0.0f;
}

void StageButtonController::OnPressed() {
  SetEnabled(false);
}

void StageButtonController::SetEnabled(bool value) {
  isEnabled = value;
  if (button) button->enabled = value;
}

}  // namespace Select
