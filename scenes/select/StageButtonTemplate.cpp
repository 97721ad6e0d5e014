#include "scenes/select/StageButtonTemplate.h"

#include <array>
#include <string>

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
// The number sits a little high to leave the bottom to the row of stars.
constexpr float NUMBER_LIFT = 18.0f;
constexpr float STAR_SIZE = 48.0f;
constexpr float STAR_GAP = 52.0f;
constexpr float STARS_Y = 40.0f;

void Build(SceneObject& root) {
  UiLayout::Element(root, {0.5f, 0.5f}, {0.0f, 0.0f},
                    {StageButtonTemplate::SIZE, StageButtonTemplate::SIZE});
  UiKit::Image(root, "stage_button", TitleWidgets::BORDER_SCALE);
  auto& fader = root.AddComponent<Engine::GroupFader>();
  root.AddComponent<Engine::UiButton>();

  SceneObject& face = root.CreateChild("Face");
  UiLayout::Stretch(face);
  SceneObject& number = face.CreateChild("StageText");
  UiLayout::Stretch(number).SetAnchoredPosition({0.0f, PRESS_OFFSET * 0.5f + NUMBER_LIFT});
  Engine::UiText& stageText = UiKit::Text(number, "0", NUMBER_SIZE);

  // Cleared: a check on the top-right corner, and the stars earned along the bottom of the face.
  Engine::UiImage& mark = TitleWidgets::Picture(root, "ClearMark", "clear_check", {1.0f, 1.0f},
                                                {-MARK_INSET, -MARK_INSET}, MARK_PIXEL_SCALE);
  std::array<Engine::Ref<Engine::UiImage>, 3> stars;
  for (int i = 0; i < 3; ++i) {
    SceneObject& star = face.CreateChild("Star" + std::to_string(i + 1));
    UiLayout::Element(star, {0.5f, 0.0f},
                      {static_cast<float>(i - 1) * STAR_GAP, STARS_Y + PRESS_OFFSET * 0.5f},
                      {STAR_SIZE, STAR_SIZE});
    Engine::UiImage& image = UiKit::Image(star, "icon_star_light");
    image.RaycastTarget = false;
    stars[static_cast<std::size_t>(i)] = &image;
    star.SetActive(false);
  }

  auto& button = root.AddComponent<Common::ButtonController>();
  button.pressedSprite = Engine::SpriteLibrary::Find("stage_button_pressed");
  button.id = STAGE_BUTTON_ID;
  button.pressOffsetY = PRESS_OFFSET;

  auto& controller = root.AddComponent<Select::StageButtonController>();
  controller.canvasGroup = &fader;
  controller.stageText = &stageText;
  controller.clearObject = &mark.Object();
  controller.starImages = stars;
  controller.button = &button;
  Select::StageButtonController* target = &controller;
  button.onClick.push_back([target] { target->OnStageButton(); });
}

}  // namespace

Engine::Template StageButtonTemplate::Create() {
  return {"StageButton", Build};
}

}  // namespace Scenes
