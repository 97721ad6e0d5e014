#include "common/MenuFocus.h"

#include <algorithm>

#include "common/FocusFrame.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiPointer.h"

namespace Common {

namespace {

// Frames a press takes to reach its button's click (down, then up and click); a second Enter in
// between would press the same button twice.
constexpr int PRESS_FRAMES = 3;

// The scroll area `object` moves in, or null.
Engine::ScrollArea* ScrollAreaOf(const Engine::SceneObject& object) {
  for (const Engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
    if (auto* area = t->Object().GetComponent<Engine::ScrollArea>()) return area;
  return nullptr;
}

bool IsBelow(const Engine::SceneObject& object, const Engine::SceneObject& root) {
  for (const Engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (&t->Object() == &root) return true;
  return false;
}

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
  if (const Engine::ScrollArea* area = ScrollAreaOf(*object); area && !area->Shows(*rect)) {
    // Scrolled out of the view, it is still in reach while nothing covers the view: moving the
    // focus there scrolls it in.
    const Engine::UiRect view = area->Object().GetComponent<Engine::RectTransform>()->LayoutRect();
    const Engine::Vector2 c = rect->LayoutRect().Center();
    const Engine::Vector2 inside{std::clamp(c.x, view.x + 1.0f, view.x + view.width - 1.0f),
                                 std::clamp(c.y, view.y + 1.0f, view.y + view.height - 1.0f)};
    const Engine::SceneObject* hit = Engine::UiPointer::TargetAt(inside);
    return hit && IsBelow(*hit, area->Object());
  }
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
  parked = false;
  Engine::SceneObject& target = *entries[static_cast<std::size_t>(index)].target;
  if (Engine::ScrollArea* area = ScrollAreaOf(target))
    area->ScrollIntoView(*target.GetComponent<Engine::RectTransform>());
  frame->Frame(target);
}

bool MenuFocus::ScrolledAway(const Entry& entry) const {
  const Engine::SceneObject* object = entry.target.Get();
  const Engine::ScrollArea* area = object ? ScrollAreaOf(*object) : nullptr;
  return area && !area->Shows(*object->GetComponent<Engine::RectTransform>());
}

void MenuFocus::OnEnabled() {
  current = first;
  shown = false;
  parked = false;
  navigation.Reset();
  if (frame) frame->Hide();
  // And its scroll views at their start.
  for (const Entry& entry : entries)
    if (Engine::SceneObject* target = entry.target.Get())
      if (Engine::ScrollArea* area = ScrollAreaOf(*target)) area->ScrollToStart();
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
  if (parked ||
      (shown && index == current && ScrolledAway(entries[static_cast<std::size_t>(index)]))) {
    // The player scrolled the focused entry out of the view: the frame waits for the next move
    // or press, which brings it back into the view.
    if (shown) frame->Hide();
    shown = false;
    parked = true;
    if (!step.Any() && !Engine::MenuInput::Confirm(input)) return;
    Show(index);
    return;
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
