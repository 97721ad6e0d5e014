#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
struct Sprite;
class Transform;
class UiButton;
class UiImage;
}  // namespace Engine

namespace Common {

/// The game's button: on an object with a UiImage (and a UiButton, added when missing) whose first
/// child is the visible face. While held, the face sinks by `pressOffsetY` and the image may show
/// `pressedSprite`; a press plays "buttonDown", a click "buttonUp" and then runs `onClick`.
///
/// Repeat lock: a click of a button with a non-negative `id` locks every button of that id until a
/// click of another non-negative id moves the lock, or some button's object becomes active again
/// (which lifts it for all). Negative ids neither lock nor are locked.
///
/// Keys, the gamepad and scripts press buttons through the engine's input bindings, that is
/// through the same pointer path, so `enabled` and the lock apply to them alike.
class ButtonController : public Engine::Component {
 public:
  /// The value of InactiveId when no button is locked.
  static constexpr std::int32_t NO_LOCK_ID = 998;
  /// The id of the button that completed the last click (NO_LOCK_ID: none locked).
  static inline std::int32_t InactiveId = NO_LOCK_ID;

  /// Whether the button reacts to presses and clicks. A flag of its own, apart from the
  /// component's enabled state; a disabled button still restores its face on pointer-up.
  bool enabled = true;

  // Scene data.
  /// Shown while held; null keeps the default sprite. Not owned (sprite library).
  const Engine::Sprite* pressedSprite = nullptr;
  /// Identity for the repeat lock; negative: exempt.
  std::int32_t id = 0;
  /// How far the face sinks while held, in the face's local units.
  float pressOffsetY = 0.0f;
  /// Run in order on every accepted click.
  std::vector<std::function<void()>> onClick;
  bool playSE = true;
  /// Optional input-binding action ("left", "retry", ...): bound to this button on creation so
  /// that keys, gamepad buttons and `--script press ACTION` reach it.
  std::string action;

  /// Run on every accepted pointer-down (the pad sets it to record its request).
  void SetOnPointerDownAction(std::function<void()> value) {
    onPointerDownAction = std::move(value);
  }
  /// Whether a pointer holds the button down now (from an accepted pointer-down to the up).
  bool IsHeld() const { return isHeld; }
  /// Asked on every accepted pointer-down, before its sound: false keeps that press and its click
  /// silent (the pad's presses that it will not act on must not sound as if it would).
  void SetSoundGate(std::function<bool()> value) { soundGate = std::move(value); }

  /// Registers the keyboard and gamepad layout of the game pad, the HUD and the menus with the
  /// current input-binding table: left (Left, A, d-pad left), right (Right, D, d-pad right),
  /// clone (Up, W, Space, South), switch (Down, S, Tab, West), retry (R, North), undo (Z, U,
  /// left shoulder), redo (Y), your stages (Y, North), hint (H, right shoulder), settings (Escape,
  /// Start), select (G, Back), close and back (Escape, Backspace, East). Menus press their focused
  /// button with Enter, Space and South themselves (MenuFocus); Escape on the title asks whether
  /// to quit. Call once per Runtime, after creating it; calling twice binds keys twice.
  static void BindGameKeys();

  /// InactiveId back to NO_LOCK_ID.
  static void ResetForTests();

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  void OnPointerDown();
  void OnPointerUp();
  void OnClick();
  void OnButtonDown();
  void OnButtonClick();
  bool IsAccepting() const;
  void SetFaceY(float y);

  Engine::Ref<Engine::UiImage> image;
  const Engine::Sprite* defaultSprite = nullptr;
  Engine::Transform* child = nullptr;
  float defaultY = 0.0f;
  std::function<void()> onPointerDownAction;
  std::function<bool()> soundGate;
  bool silenced = false;
  bool isHeld = false;
};

}  // namespace Common
