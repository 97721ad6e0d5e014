#pragma once
// Shared helpers of the UI and input suites: a headless runtime, a canvas, elements placed by
// their screen rectangle, and pointer events fed through the frame's input phase.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/input/InputState.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace UiTest {

/// Pointer events and keys queued by a test, pushed into the input state in the next frame.
class InputFeed {
 public:
  explicit InputFeed(Engine::Runtime& runtime) {
    runtime.AddInputHook([this](Engine::InputState& input, float) {
      for (const auto& e : pointers) input.PushPointer(e);
      pointers.clear();
      for (auto k : releases) input.ReleaseKey(k);
      releases.clear();
      for (auto k : keys) {
        input.PressKey(k);
        releases.push_back(k);
      }
      keys.clear();
      for (auto b : padReleases) input.ReleaseButton(b);
      padReleases.clear();
      for (auto b : pads) {
        input.PressButton(b);
        padReleases.push_back(b);
      }
      pads.clear();
      if (!text.empty()) input.AppendText(text);
      text.clear();
    });
  }
  /// A pointer event at a layout point (1080 x 1920, origin top-left).
  void Pointer(Engine::PointerEvent::Kind kind, Engine::Vector2 layout, int id = 0) {
    pointers.push_back({kind, id, Engine::Screen::LayoutToWindow(layout)});
  }
  void Down(Engine::Vector2 p, int id = 0) { Pointer(Engine::PointerEvent::Kind::Down, p, id); }
  void Move(Engine::Vector2 p, int id = 0) { Pointer(Engine::PointerEvent::Kind::Move, p, id); }
  void Up(Engine::Vector2 p, int id = 0) { Pointer(Engine::PointerEvent::Kind::Up, p, id); }
  /// Pressed in the next frame, released in the one after.
  void Key(Engine::Key k) { keys.push_back(k); }
  void Pad(Engine::GamepadButton b) { pads.push_back(b); }
  void Type(std::string utf8) { text += utf8; }

 private:
  std::vector<Engine::PointerEvent> pointers;
  std::vector<Engine::Key> keys;
  std::vector<Engine::Key> releases;
  std::vector<Engine::GamepadButton> pads;
  std::vector<Engine::GamepadButton> padReleases;
  std::string text;
};

/// A root canvas object.
inline Engine::SceneObject& MakeCanvas(std::string name = "Canvas", int sortOrder = 0) {
  Engine::SceneObject& o = Engine::CreateObject(std::move(name));
  o.AddComponent<Engine::RectTransform>();
  o.AddComponent<Engine::Canvas>(sortOrder);
  return o;
}

/// An element under `parent` whose rectangle sits at `x, y` (top-left, layout units) with size
/// `w, h` when the parent is the full canvas; anchored to the parent's top-left corner.
inline Engine::SceneObject& MakeElement(Engine::SceneObject& parent, std::string name, float x,
                                        float y, float w, float h, bool image = true) {
  Engine::SceneObject& o = parent.CreateChild(std::move(name));
  auto& rect = o.AddComponent<Engine::RectTransform>();
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  rect.SetAnchoredPosition({x, -y});
  rect.SetSizeDelta({w, h});
  if (image) o.AddComponent<Engine::UiImage>();
  return o;
}

/// Records every pointer event its object receives, as text.
class Recorder : public Engine::Component, public Engine::PointerHandler {
 public:
  explicit Recorder(std::vector<std::string>* journal) : journal(journal) {}
  void OnPointerDown(const Engine::PointerData& d) override { Log("down", d); }
  void OnPointerUp(const Engine::PointerData& d) override { Log("up", d); }
  void OnPointerClick(const Engine::PointerData& d) override { Log("click", d); }

 private:
  void Log(const char* what, const Engine::PointerData& d) {
    journal->push_back(Object().Name() + ":" + what + (d.Virtual ? "(virtual)" : ""));
  }
  std::vector<std::string>* journal;
};

}  // namespace UiTest
