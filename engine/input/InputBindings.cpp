/*
 * Connects keys and gamepad buttons to on-screen objects through shared action names. The static
 * functions edit or query the table held by the current Runtime's UI, while ResolveIn and
 * PressedTargets work on the instance they are called on. ResolveIn is the common step: Press and
 * PressedTargets both rely on it to choose one object among those bound to an action. Press then
 * queues that object on the UI system, whereas PressedTargets hands its list back to the caller.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/internal/UiSystem.h"

namespace Engine {

InputBindings& InputBindings::Current() {
  return Runtime::Current().Ui().Bindings();
}

void InputBindings::ResetForTests() {
  Current() = InputBindings{};
}

// Stores the button beside its object and sets viaButton, so that ResolveIn drops the entry when
// either one dies and passes over it while the button is disabled.
void InputBindings::Bind(std::string action, UiButton& button) {
  Current().buttons.push_back({std::move(action), &button.Object(), &button, true});
}

void InputBindings::Bind(std::string action, SceneObject& target) {
  Current().buttons.push_back({std::move(action), &target, nullptr, false});
}

void InputBindings::UnbindButtons(std::string_view action) {
  std::erase_if(Current().buttons, [&](const ButtonBinding& b) { return b.action == action; });
}

void InputBindings::BindKey(std::string action, Key key) {
  Current().keys.push_back({std::move(action), key});
}

std::vector<Key> InputBindings::KeysOf(std::string_view action) {
  std::vector<Key> found;
  for (const KeyBinding& k : Current().keys)
    if (k.action == action) found.push_back(k.key);
  return found;
}

void InputBindings::UnbindKeys(std::string_view action) {
  std::erase_if(Current().keys, [&](const KeyBinding& k) { return k.action == action; });
}

void InputBindings::BindPad(std::string action, GamepadButton button) {
  Current().pads.push_back({std::move(action), button});
}

SceneObject* InputBindings::ResolveIn(World& world, const UiSystem& ui, std::string_view action) {
  // Dead bindings are dropped lazily, here. This has to come before the loop below, which
  // dereferences the object and, for viaButton entries, the button.
  std::erase_if(buttons, [](const ButtonBinding& b) {
    return !b.object.alive() || (b.viaButton && !b.button.alive());
  });
  SceneObject* best = nullptr;
  bool bestVisible = false;
  int bestOrder = -1;
  for (const ButtonBinding& b : buttons) {
    if (b.action != action) continue;
    if (b.viaButton && !b.button->IsActiveAndEnabled()) continue;
    int order = -1;
    if (!ui.IsPressable(world, *b.object, &order)) continue;
    const bool visible = GroupFader::EffectiveAlpha(*b.object) > 0.0f;
    // Visibility outranks order, and order decides between candidates of equal visibility: a faded
    // one at order 9 loses to a visible one at order 2. On a full tie the earlier binding stays.
    if (!best || visible > bestVisible || (visible == bestVisible && order > bestOrder)) {
      best = b.object.Get();
      bestVisible = visible;
      bestOrder = order;
    }
  }
  return best;
}

SceneObject* InputBindings::Resolve(std::string_view action) {
  Runtime& runtime = Runtime::Current();
  return runtime.Ui().Bindings().ResolveIn(runtime.GetWorld(), runtime.Ui(), action);
}

bool InputBindings::Press(std::string_view action) {
  SceneObject* target = Resolve(action);
  if (!target) return false;
  Runtime::Current().Ui().QueueVirtualPress(*target);
  return true;
}

// Reads the device state without resolving a button, so it can be true while the action has
// nothing on screen.
bool InputBindings::IsHeld(std::string_view action) {
  const InputBindings& table = Current();
  const InputState& input = Runtime::Current().Input();
  for (const KeyBinding& binding : table.keys)
    if (binding.action == action && input.GetKey(binding.key)) return true;
  for (const PadBinding& binding : table.pads)
    if (binding.action == action && input.GetButton(binding.button)) return true;
  return false;
}

std::vector<SceneObject*> InputBindings::PressedTargets(World& world, const UiSystem& ui,
                                                        const InputState& input) {
  std::vector<std::string> actions;
  auto want = [&](const std::string& action) {
    if (std::find(actions.begin(), actions.end(), action) == actions.end())
      actions.push_back(action);
  };
  for (const KeyBinding& k : keys)
    if (input.GetKeyDown(k.key)) want(k.action);
  for (const PadBinding& p : pads)
    if (input.GetButtonDown(p.button)) want(p.action);
  std::vector<SceneObject*> targets;
  for (const std::string& action : actions) {
    SceneObject* target = ResolveIn(world, ui, action);
    // Different actions may resolve to the same object, so targets are made unique as well as
    // actions.
    if (target && std::find(targets.begin(), targets.end(), target) == targets.end())
      targets.push_back(target);
  }
  return targets;
}

}  // namespace Engine
