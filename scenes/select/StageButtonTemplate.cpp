#include "scenes/select/StageButtonTemplate.h"

#include "common/ButtonController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "scenes/shared/UiKit.h"
#include "scenes/shared/UiLayout.h"
#include "scenes/title/TitleWidgets.h"
#include "screens/select/StageButtonController.h"

namespace Scenes {

namespace {

using Engine::SceneObject;

// Stage buttons are exempt from the repeat lock: the controller accepts one choice per screen.
constexpr std::int32_t STAGE_BUTTON_ID = -10;
constexpr float PRESS_OFFSET = 12.0f;
constexpr float NUMBER_SIZE = 104.0f;
constexpr float MARK_PIXEL_SCALE = 6.0f;
// The marks hang over the top corners, as stickers would.
constexpr float MARK_INSET = 22.0f;

void Build(SceneObject& root) {
  UiLayout::Element(root, {0.5f, 0.5f}, {0.0f, 0.0f},
                    {StageButtonTemplate::SIZE, StageButtonTemplate::SIZE});
  UiKit::Image(root, "stage_button", TitleWidgets::BORDER_SCALE);
  auto& fader = root.AddComponent<Engine::GroupFader>();
  root.AddComponent<Engine::UiButton>();

  SceneObject& face = root.CreateChild("Face");
  UiLayout::Stretch(face);
  SceneObject& number = face.CreateChild("StageText");
  UiLayout::Stretch(number).SetAnchoredPosition({0.0f, PRESS_OFFSET * 0.5f});
  Engine::UiText& stageText = UiKit::Text(number, "0", NUMBER_SIZE);

  // Cleared: a check on the top-right corner; cleared in par: a star on the top-left as well.
  Engine::UiImage& mark = TitleWidgets::Picture(root, "ClearMark", "clear_check", {1.0f, 1.0f},
                                                {-MARK_INSET, -MARK_INSET}, MARK_PIXEL_SCALE);
  Engine::UiImage& par = TitleWidgets::Picture(root, "ParMark", "clear_mark", {0.0f, 1.0f},
                                               {MARK_INSET, -MARK_INSET}, MARK_PIXEL_SCALE);

  auto& button = root.AddComponent<Common::ButtonController>();
  button.pressedSprite = Engine::SpriteLibrary::Find("stage_button_pressed");
  button.id = STAGE_BUTTON_ID;
  button.pressOffsetY = PRESS_OFFSET;

  auto& controller = root.AddComponent<Select::StageButtonController>();
  controller.canvasGroup = &fader;
  controller.stageText = &stageText;
  controller.clearObject = &mark.Object();
  controller.parObject = &par.Object();
  controller.button = &button;
  Select::StageButtonController* target = &controller;
  button.onClick.push_back([target] { target->OnStageButton(); });
}

}  // namespace

Engine::Template StageButtonTemplate::Create() {
  return {"StageButton", Build};
}

}  // namespace Scenes
