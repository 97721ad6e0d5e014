#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/InputState.h"

namespace Engine {

class SceneObject;
class UiButton;
class UiSystem;
class World;

/// The table from action names ("left", "retry", "stage 3", ...) to on-screen buttons, keys and
/// gamepad buttons. A key or gamepad button bound to an action presses the action's button through
/// the UI system's pointer path (pointer-down in the frame of the key press, pointer-up and click
/// in the next), so the button's interactable flag, the groups above it and any lock in the
/// component that listens to it apply exactly as to a touch. Scripted `press` uses the same table.
/// One table per Runtime (owned by its UiSystem); the static functions act on the current one.
class InputBindings {
 public:
  /// Binds `button` to `action`; the binding ends by itself when the button's object is destroyed.
  /// Several buttons may share an action: a press goes to the pressable one on top, preferring one
  /// that is not faded out.
  static void Bind(std::string action, UiButton& button);
  /// Binds any object with pointer handlers (for buttons that are not a UiButton).
  static void Bind(std::string action, SceneObject& target);
  /// Removes every button binding of `action`.
  static void UnbindButtons(std::string_view action);
  /// A key or gamepad button that presses `action`'s on-screen button. Only buttons on screen are
  /// pressed, so one key may serve actions of different screens; the game registers its layout.
  static void BindKey(std::string action, Key key);
  /// The keys bound to `action`, in the order they were bound.
  static std::vector<Key> KeysOf(std::string_view action);
  /// Removes every key binding of `action` (its buttons and gamepad buttons stay).
  static void UnbindKeys(std::string_view action);
  /// A gamepad button that presses `action`'s on-screen button, as BindKey does for a key.
  static void BindPad(std::string action, GamepadButton button);

  /// The object a press of `action` reaches now, or null when none of its buttons is on screen.
  static SceneObject* Resolve(std::string_view action);
  /// Presses `action`'s button (down in the next UI dispatch, up and click one frame later);
  /// false, with nothing queued, when no bound button is on screen.
  static bool Press(std::string_view action);
  /// Whether a key or gamepad button bound to `action` is held down now (a press lasts one frame
  /// on the button; this tells a game that wants to repeat a held one).
  static bool IsHeld(std::string_view action);

  /// The table of the current Runtime (its UI owns it).
  static InputBindings& Current();
  /// Forgets every binding of the current table (tests).
  static void ResetForTests();

  /// Engine-internal, frame phase 2: the objects that this frame's bound keys and gamepad buttons
  /// press, each once.
  std::vector<SceneObject*> PressedTargets(World& world, const UiSystem& ui,
                                           const InputState& input);
  /// Engine-internal: Resolve against a given world and UI.
  SceneObject* ResolveIn(World& world, const UiSystem& ui, std::string_view action);

 private:
  struct ButtonBinding {
    std::string action;
    Ref<SceneObject> object;
    Ref<UiButton> button;
    bool viaButton = false;
  };
  struct KeyBinding {
    std::string action;
    Key key = Key::Unknown;
  };
  struct PadBinding {
    std::string action;
    GamepadButton button = GamepadButton::South;
  };

  std::vector<ButtonBinding> buttons;
  std::vector<KeyBinding> keys;
  std::vector<PadBinding> pads;
};

}  // namespace Engine
