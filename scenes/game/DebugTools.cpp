/*
 * Puts together the debug key handler and the debug panel, and connects the panel's controls to
 * one controller. Build creates two root objects, one for the key handler and one for the canvas.
 * It fills the panel from top to bottom with the help of ScoreField and Button, and hides it as
 * one of its last steps. A button press goes through its onClick list to the DebugStateController
 * on the panel, which also holds the score field. The caller gets plain pointers to the handler
 * and the controller, both attached to scene objects.
 */
#include "scenes/game/DebugTools.h"

#include <string>

#include "common/ButtonController.h"
#include "common/UiPalette.h"
#include "debug/DebugManager.h"
#include "debug/ui/DebugPanelSwitch.h"
#include "debug/ui/DebugStateController.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextInput.h"
#include "scenes/shared/UiKit.h"
#include "scenes/shared/UiLayout.h"

namespace Scenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

constexpr Engine::Color FADED = Common::UiPalette::Faded(Common::UiPalette::WHITE, 0.45f);
constexpr Engine::Color INK_FADED = Common::UiPalette::Faded(Common::UiPalette::INK, 0.4f);
// Layout units per sprite pixel, as the HUD's buttons.
constexpr float PIXEL = 6.0f;
constexpr Vector2 PANEL_SIZE{760.0f, 520.0f};
constexpr Vector2 PANEL_POSITION{0.0f, -330.0f};
// Build places the two buttons at x = -180 and 180, so their centres are 360 apart; at 320 wide
// that leaves a gap of 40. A wider button needs those positions moved too.
constexpr Vector2 BUTTON_SIZE{320.0f, 130.0f};
constexpr float BUTTON_PRESS_OFFSET = 10.0f;
// Negative: the debug buttons stay out of the game buttons' repeat lock.
constexpr int CLEAR_BUTTON_ID = -10;
constexpr int GAME_OVER_BUTTON_ID = -11;
// "-2147483648" is the longest score.
constexpr int SCORE_CHARACTERS = 11;

Engine::UiImage& Image(SceneObject& object, const char* sprite) {
  return UiKit::Image(object, sprite, PIXEL);
}

Common::ButtonController& Button(SceneObject& parent, const char* name, const char* base,
                                 const char* pressed, const char* caption, Vector2 position, int id,
                                 const char* action) {
  SceneObject& object = parent.CreateChild(name);
  UiLayout::Element(object, {0.5f, 0.5f}, position, BUTTON_SIZE);
  // The callback keeps only the caption pointer, not a copy of the text; both callers pass string
  // literals, which live as long as the program.
  return UiKit::Button(object, {base, pressed, PIXEL, BUTTON_PRESS_OFFSET}, id, action,
                       [caption](SceneObject& face) {
                         UiLayout::Stretch(face);
                         UiKit::Text(face, caption, 54.0f, Common::UiPalette::INK);
                       });
}

Engine::UiTextInput& ScoreField(SceneObject& panel) {
  SceneObject& label = panel.CreateChild("ScoreLabel");
  UiLayout::Element(label, {0.5f, 0.5f}, {-220.0f, 50.0f}, {240.0f, 110.0f});
  UiKit::Text(label, "SCORE", 54.0f, Common::UiPalette::WHITE);

  SceneObject& field = panel.CreateChild("ScoreInput");
  UiLayout::Element(field, {0.5f, 0.5f}, {110.0f, 50.0f}, {380.0f, 110.0f});
  Image(field, "white").SetColor(Common::UiPalette::CREAM);
  auto& input = field.AddComponent<Engine::UiTextInput>();
  input.ContentType = Engine::UiTextInput::Content::Integer;
  input.CharacterLimit = SCORE_CHARACTERS;

  SceneObject& shown = field.CreateChild("Text");
  UiLayout::Stretch(shown);
  input.TextDisplay = &UiKit::Text(shown, "", 56.0f, Common::UiPalette::INK);
  SceneObject& placeholder = field.CreateChild("Placeholder");
  UiLayout::Stretch(placeholder);
  input.Placeholder = &UiKit::Text(placeholder, "0", 56.0f, INK_FADED);
  // The field starts with a number in it, so there is a score to read before anything is typed.
  input.SetText("0");
  return input;
}

}  // namespace

DebugTools::Built DebugTools::Build(Engine::World& world) {
  Built built;
  // On a root object of its own, the key handler stays active while the panel is hidden.
  built.manager = &world.CreateObject("DebugManager").AddComponent<Debugs::DebugManager>();

  SceneObject& canvas = world.CreateObject("DebugCanvas");
  canvas.AddComponent<Engine::Canvas>(SORT_ORDER);
  UiLayout::Stretch(canvas);

  SceneObject& panel = canvas.CreateChild("DebugPanel");
  UiLayout::Element(panel, {0.5f, 0.5f}, PANEL_POSITION, PANEL_SIZE);
  Image(panel, "panel_dark");

  SceneObject& title = panel.CreateChild("Title");
  // The title hangs from the panel's top edge and the hint stands on its bottom edge, while the
  // field and buttons are placed from the centre; a change of PANEL_SIZE moves them apart or
  // together.
  UiLayout::Element(title, {0.5f, 1.0f}, {0.0f, -80.0f}, {600.0f, 90.0f});
  UiKit::Text(title, "DEBUG", 60.0f, Common::UiPalette::WHITE);

  auto& controller = panel.AddComponent<Debugs::UI::DebugStateController>();
  controller.scoreInput = &ScoreField(panel);
  built.panel = &controller;

  auto& clear = Button(panel, "ClearButton", "button_green", "button_green_pressed", "CLEAR",
                       {-180.0f, -110.0f}, CLEAR_BUTTON_ID, CLEAR_ACTION);
  auto& gameOver = Button(panel, "GameOverButton", "button_pink", "button_pink_pressed",
                          "GAME OVER", {180.0f, -110.0f}, GAME_OVER_BUTTON_ID, GAME_OVER_ACTION);
  // The handlers copy this pointer, so they use nothing local to Build once it has returned.
  Debugs::UI::DebugStateController* target = &controller;
  clear.onClick.push_back([target] { target->OnClearButton(); });
  gameOver.onClick.push_back([target] { target->OnGameOverButton(); });

  SceneObject& hint = panel.CreateChild("Hint");
  UiLayout::Element(hint, {0.5f, 0.0f}, {0.0f, 60.0f}, {700.0f, 60.0f});
  UiKit::Text(hint, "[ ] STAGE   F3 HIDE", 36.0f, FADED);

  panel.SetActive(false);
  // The switch sits on the canvas, which stays active; on the panel it would be turned off along
  // with it and could not bring it back.
  canvas.AddComponent<Debugs::UI::DebugPanelSwitch>().panel = &panel;
  return built;
}

}  // namespace Scenes
