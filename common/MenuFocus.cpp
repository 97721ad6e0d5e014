#include "common/MenuFocus.h"

#include "common/FocusFrame.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"

namespace Common {

namespace {

// Frames a press takes to reach its button's click (down, then up and click); a second Enter in
// between would press the same button twice.
constexpr int PRESS_FRAMES = 3;

}  // namespace

MenuFocus& MenuFocus::Create(Engine::SceneObject& parent, const std::string& name) {
  Engine::SceneObject& object = parent.CreateChild(name);
  object.AddComponent<Engine::RectTransform>();
  auto& focus = object.AddComponent<MenuFocus>();
  focus.frame = &FocusFrame::Create(object, name + "Frame");
  return focus;
}

void MenuFocus::Add(Engine::SceneObject& button) {
  entries.push_back({&button, {}, {}});
}

void MenuFocus::AddAdjustable(Engine::SceneObject& target, std::function<void(int)> adjust,
                              std::function<bool()> available) {
  entries.push_back({&target, std::move(adjust), std::move(available)});
}

Engine::SceneObject* MenuFocus::Focused() const {
  return shown && frame ? frame->Framed() : nullptr;
}

void MenuFocus::FocusOn(const Engine::SceneObject& target) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].target.Get() == &target) current = static_cast<int>(i);
}

void MenuFocus::SetFirst(const Engine::SceneObject& target) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].target.Get() == &target) first = current = static_cast<int>(i);
}

bool MenuFocus::Reachable(const Entry& entry) const {
  Engine::SceneObject* object = entry.target.Get();
  if (!object || !object->ActiveInHierarchy()) return false;
  if (entry.available && !entry.available()) return false;
  const auto* rect = object->GetComponent<Engine::RectTransform>();
  if (!rect) return false;
  // Where a tap at its middle would land: a button under a window's dim is not reachable.
  return Engine::UiPointer::TargetAt(rect->LayoutRect().Center()) == object;
}

int MenuFocus::Neighbour(int from, int direction) const {
  for (int i = from + direction; i >= 0 && i < static_cast<int>(entries.size()); i += direction)
    if (Reachable(entries[static_cast<std::size_t>(i)])) return i;
  return from;
}

void MenuFocus::Show(int index) {
  current = index;
  shown = true;
  frame->Frame(*entries[static_cast<std::size_t>(index)].target);
}

void MenuFocus::OnEnabled() {
  current = first;
  shown = false;
  navigation.Reset();
  if (frame) frame->Hide();
}

void MenuFocus::Update(float deltaTime) {
  if (!frame || entries.empty()) return;
  if (pressFrames > 0) --pressFrames;
  const Engine::InputState& input = Engine::Runtime::Current().Input();
  const Engine::MenuInput::Step step = navigation.Update(input, deltaTime);

  int index = current;
  if (!Reachable(entries[static_cast<std::size_t>(index)])) {
    // The nearest entry before it (a folded slider gives the focus back to its button), else
    // the nearest after it.
    index = Neighbour(current, -1);
    if (index == current) index = Neighbour(current, 1);
    if (index == current) {
      // Nothing to focus now (the menu is hidden or under a window): wait where it was.
      if (shown) frame->Hide();
      shown = false;
      navigation.Reset();
      return;
    }
  }
  if (!shown || index != current ||
      frame->Framed() != entries[static_cast<std::size_t>(index)].target.Get()) {
    // A menu that comes back shows its focus first; the press that brought it moves nothing.
    Show(index);
    return;
  }

  if (cancel && input.GetKeyDown(Engine::Key::Escape) && pressFrames == 0) {
    Engine::UiPointer::QueuePress(*cancel);
    pressFrames = PRESS_FRAMES;
    return;
  }
  Entry& entry = entries[static_cast<std::size_t>(current)];
  if (entry.adjust && step.dx != 0) {
    entry.adjust(step.dx);
  } else if (step.Any()) {
    const int direction = step.dy != 0 ? step.dy : step.dx;
    const int next = Neighbour(current, direction > 0 ? 1 : -1);
    if (next != current) Show(next);
    return;
  }
  if (Engine::MenuInput::Confirm(input) && !entry.adjust && pressFrames == 0) {
    Engine::UiPointer::QueuePress(*entry.target);
    pressFrames = PRESS_FRAMES;
  }
}

}  // namespace Common
