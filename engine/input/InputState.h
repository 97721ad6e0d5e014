#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// clang-format off
/// Keyboard keys the game and the engine bind to.
enum class Key {
  Unknown,
  Left, Right, Up, Down,
  Space, Enter, Escape, Backspace, Tab,
  LeftBracket, RightBracket,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

/// Gamepad buttons in the standard controller layout.
enum class GamepadButton {
  South, East, West, North,
  Back, Start, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight,
  Count
};
// clang-format on

/// The kind of device that gave the last press (for hints that speak the player's language).
enum class InputDevice { None, Keyboard, Gamepad, Mouse, Touch };

/// One pointer (mouse button or touch finger) event. Positions are window pixels, origin top-left.
struct PointerEvent {
  /// A press begins, a held pointer moves, or it lets go.
  enum class Kind { Down, Move, Up };
  /// Which of the three happened.
  Kind kind = Kind::Down;
  /// Which pointer: 0 is the mouse, fingers count from 1.
  int pointerId = 0;  // 0 is the mouse; fingers count from 1
  /// Where it happened, window pixels.
  Vector2 position{};
};

/// What the platform saw this frame: filled in phase 1 of the frame, read by UI dispatch and
/// components afterwards. Per-frame parts are cleared by BeginFrame.
class InputState {
 public:
  /// Frame phase 1, before the platform's events: clears the went-down flags, pointer events, typed
  /// text and wheel.
  void BeginFrame();

  /// A key went down (the platform, a script); held until ReleaseKey.
  void PressKey(Key key);
  /// A key came up.
  void ReleaseKey(Key key);
  /// Whether `key` went down during this frame.
  bool GetKeyDown(Key key) const { return keyDown[Index(key)]; }
  /// Whether `key` is held.
  bool GetKey(Key key) const { return keyHeld[Index(key)]; }

  /// A gamepad button went down; held until ReleaseButton.
  void PressButton(GamepadButton button);
  /// A gamepad button came up.
  void ReleaseButton(GamepadButton button);
  /// Whether `button` went down during this frame.
  bool GetButtonDown(GamepadButton button) const { return padDown[Index(button)]; }
  /// Whether `button` is held.
  bool GetButton(GamepadButton button) const { return padHeld[Index(button)]; }

  /// Where past this share of its travel (-1..1 per axis) the left stick holds the d-pad button
  /// of that side, and under which it lets go again: the dead zone, with some hysteresis so that
  /// a thumb resting at the edge does not chatter.
  static constexpr float STICK_PRESS = 0.5f;
  static constexpr float STICK_RELEASE = 0.35f;
  /// The left stick, each axis -1..1, x to the right, y downwards (as controllers report it). It
  /// works as the d-pad: every device and screen that reads the d-pad reads the stick too.
  void SetLeftStick(Vector2 value);
  Vector2 LeftStick() const { return stick; }

  /// The device of the last key, button, stick push or pointer press.
  InputDevice LastDevice() const { return lastDevice; }

  /// Adds a pointer event of this frame, for the UI dispatch to route.
  void PushPointer(const PointerEvent& event);
  /// This frame's pointer events in the order they happened.
  const std::vector<PointerEvent>& PointerEvents() const { return pointers; }

  /// UTF-8 text typed this frame (for text inputs).
  void AppendText(const std::string& utf8) { text += utf8; }
  const std::string& Text() const { return text; }

  /// Mouse-wheel steps this frame, positive away from the user.
  void AddWheel(float steps) { wheel += steps; }
  float Wheel() const { return wheel; }
  /// The last known mouse position in window pixels.
  Vector2 MousePosition() const { return mouse; }
  void SetMousePosition(Vector2 p) { mouse = p; }

 private:
  template <class E>
  static std::size_t Index(E e) {
    return static_cast<std::size_t>(e);
  }
  std::array<bool, static_cast<std::size_t>(Key::Count)> keyDown{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> keyHeld{};
  std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> padDown{};
  std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> padHeld{};
  void StickSide(float travel, GamepadButton button);

  std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> padFromStick{};
  std::vector<PointerEvent> pointers;
  Vector2 stick{};
  InputDevice lastDevice = InputDevice::None;
  std::string text;
  float wheel = 0.0f;
  Vector2 mouse{};
};

}  // namespace Engine
