/*
 * Routes pointer, key-bound and queued virtual presses to handlers on scene objects, and collects
 * the UI's quads for a frame. Hit testing, press checks and drawing all rest on the flat node list
 * that BuildNodes makes afresh from the active canvases, so they agree on order, clipping and
 * group state. A press lives in `presses` under its pointer id from down to up, and moves and
 * releases without such an entry are ignored. DispatchPointer fixes the order of the sources
 * within a frame.
 */
#include "engine/ui/internal/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextInput.h"
#include "engine/ui/internal/UiPainter.h"

namespace Engine {

namespace {
// A press that moves further than this (layout units) becomes a drag of the scroll area under it.
constexpr float DRAG_THRESHOLD = 20.0f;
constexpr double CARET_BLINK_SECONDS = 0.5;
constexpr float CARET_WIDTH = 4.0f;

// Collects the object's active handlers before any is called, so callers loop over a list of their
// own; a wanted drag or scroll leaves out handlers that don't take it.
std::vector<PointerHandler*> HandlersOf(const SceneObject& object, bool wantDrag, bool wantScroll) {
  std::vector<PointerHandler*> out;
  for (const auto& c : object.Components()) {
    auto* h = dynamic_cast<PointerHandler*>(c.get());
    if (!h || !c->IsActiveAndEnabled()) continue;
    if (wantDrag && !h->HandlesDrag()) continue;
    if (wantScroll && !h->HandlesScroll()) continue;
    out.push_back(h);
  }
  return out;
}

Vector2 CenterOf(const SceneObject& object) {
  if (const auto* rect = object.GetComponent<RectTransform>()) return rect->LayoutRect().Center();
  return {};
}
}  // namespace

// What one object draws and is hit with, after the groups and scroll areas above it have been
// applied. Visit copies the parent's node and adjusts it, so alpha multiplies down the tree and
// one non-blocking group turns raycasts off for its whole subtree.
struct UiSystem::Node {
  SceneObject* object = nullptr;
  RectTransform* rect = nullptr;
  float alpha = 1.0f;
  bool raycast = true;
  bool clipped = false;
  UiRect clip{};
};

// Lists objects back to front: canvases by rising SortOrder, ties in found order, and in each tree
// a parent before its children. Drawing walks the list forwards and hit testing backwards, so what
// is painted last is hit first.
std::vector<UiSystem::Node> UiSystem::BuildNodes(World& world) const {
  std::vector<Canvas*> canvases;
  for (Canvas* c : world.FindComponents<Canvas>())
    if (c->IsActiveAndEnabled() && Canvas::IsRoot(c->Object())) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
  std::vector<Node> nodes;
  struct Walker {
    std::vector<Node>& nodes;
    void Visit(SceneObject& object, const Node& parent) {
      if (!object.ActiveSelf()) return;
      Node node = parent;
      node.object = &object;
      node.rect = object.GetComponent<RectTransform>();
      for (auto* fader : object.GetComponents<GroupFader>()) {
        if (!fader->Enabled()) continue;
        node.alpha *= fader->Alpha;
        node.raycast = node.raycast && fader->BlocksRaycasts;
      }
      nodes.push_back(node);
      // Only the children get the area's clip; the area's own graphics keep the clip from above.
      // Nested areas intersect, so an inner view never shows past an outer one.
      Node inherited = node;
      if (auto* area = object.GetComponent<ScrollArea>(); area && area->Enabled() && node.rect) {
        const UiRect view = node.rect->LayoutRect();
        inherited.clip = node.clipped ? node.clip.Intersect(view) : view;
        inherited.clipped = true;
      }
      for (Transform* child : std::vector<Transform*>(object.GetTransform().Children()))
        Visit(child->Object(), inherited);
    }
  } walker{nodes};
  for (Canvas* canvas : canvases) walker.Visit(canvas->Object(), Node{});
  return nodes;
}

// Climbs from `hit` to the nearest object with a suitable handler, stopping after the root canvas.
// A null `hit` gives null.
SceneObject* UiSystem::Resolve(SceneObject* hit, bool wantDrag, bool wantScroll) const {
  for (SceneObject* at = hit; at;) {
    if (!HandlersOf(*at, wantDrag, wantScroll).empty()) return at;
    if (Canvas::IsRoot(*at)) break;
    Transform* parent = at->GetTransform().Parent();
    at = parent ? &parent->Object() : nullptr;
  }
  return nullptr;
}

SceneObject* UiSystem::FindTarget(World& world, Vector2 layoutPoint, SceneObject** hit) const {
  const std::vector<Node> nodes = BuildNodes(world);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->raycast || !it->rect) continue;
    if (it->clipped && !it->clip.Contains(layoutPoint)) continue;
    bool target = false;
    for (auto* g : it->object->GetComponents<UiGraphic>())
      if (g->RaycastTarget && g->IsActiveAndEnabled()) target = true;
    if (!target || !it->rect->LayoutRect().Contains(layoutPoint)) continue;
    if (hit) *hit = it->object;
    // The topmost graphic under the point decides, even when nothing above it handles presses: the
    // result is then null, and a button behind it stays out of reach.
    return Resolve(it->object, false, false);
  }
  if (hit) *hit = nullptr;
  return nullptr;
}

// Judges the object's centre against the screen and its clip, without asking whether another
// graphic covers it. `order` receives its index in the node list, higher meaning nearer the front,
// and is left untouched on false.
bool UiSystem::IsPressable(World& world, const SceneObject& object, int* order) const {
  if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return false;
  const std::vector<Node> nodes = BuildNodes(world);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Node& n = nodes[i];
    if (n.object != &object) continue;
    if (!n.raycast || !n.rect) return false;
    const Vector2 c = n.rect->LayoutRect().Center();
    const UiRect screen{0, 0, Screen::LAYOUT_WIDTH, Screen::LAYOUT_HEIGHT};
    if (!screen.Contains(c) || (n.clipped && !n.clip.Contains(c))) return false;
    if (order) *order = static_cast<int>(i);
    return true;
  }
  return false;
}

void UiSystem::SetFocus(UiTextInput* field) {
  if (focused.Get() == field) return;
  Ref<UiTextInput> old = focused;
  // The new focus is stored before the old field is told, so a FocusLost that asks for the same
  // focus again returns at once.
  focused = field;
  if (old.alive()) old->FocusLost();
}

int UiSystem::QueueVirtualDown(SceneObject& target) {
  const int id = nextVirtualId--;
  queued.push_back({true, id, &target, false});
  return id;
}

void UiSystem::QueueVirtualUp(int pointerId) {
  queued.push_back({false, pointerId, nullptr, false});
}

int UiSystem::QueueVirtualPress(SceneObject& target) {
  const int id = nextVirtualId--;
  queued.push_back({true, id, &target, true});
  return id;
}

void UiSystem::PointerDown(World& world, int pointerId, Vector2 position, SceneObject* hit,
                           SceneObject* target, bool isVirtual) {
  // A second down with an id still held first ends the earlier press, so its target gets its up.
  if (presses.contains(pointerId)) PointerUp(world, pointerId, position);
  // Comes before the target check, so a press on empty space also takes the focus from a text
  // field.
  if (UiTextInput* field = focused.Get(); field && (!target || target != &field->Object()))
    SetFocus(nullptr);
  if (!target) return;
  Press press;
  press.target = target;
  // Looked up from the hit graphic apart from the press target: a button in a scroll area takes
  // the press while the area takes the drag. Virtual presses get no drag target.
  if (!isVirtual && hit) press.dragTarget = Resolve(hit, true, false);
  press.pressPosition = press.lastPosition = position;
  press.isVirtual = isVirtual;
  presses[pointerId] = press;
  const PointerData data{pointerId, position, {}, position, 0.0f, isVirtual};
  for (PointerHandler* h : HandlersOf(*target, false, false)) h->OnPointerDown(data);
}

void UiSystem::PointerMove(int pointerId, Vector2 position) {
  auto it = presses.find(pointerId);
  if (it == presses.end()) return;
  Press& press = it->second;
  const Vector2 delta = position - press.lastPosition;
  press.lastPosition = position;
  SceneObject* drag = press.dragTarget.Get();
  if (!drag || !drag->ActiveInHierarchy()) return;
  // The threshold applies only when the drag goes to another object than the press; a slider that
  // takes both follows at once. A move of 12 across and 16 down measures exactly 20 and is not yet
  // a drag.
  if (drag != press.target.Get() && !press.dragging) {
    const Vector2 moved = position - press.pressPosition;
    if (std::hypot(moved.x, moved.y) <= DRAG_THRESHOLD) return;
    press.dragging = true;
  }
  const PointerData data{pointerId, position, delta, press.pressPosition, 0.0f, press.isVirtual};
  for (PointerHandler* h : HandlersOf(*drag, true, false)) h->OnDrag(data);
}

void UiSystem::PointerUp(World& world, int pointerId, Vector2 position) {
  auto it = presses.find(pointerId);
  if (it == presses.end()) return;
  // The last stretch is delivered as a move first, so a drag reaches the release point and may
  // still cross the threshold, which rules out the click.
  if (!(it->second.lastPosition == position)) PointerMove(pointerId, position);
  const Press press = it->second;
  // Removed before the handlers below run, so they find the press already ended; `press` is a copy
  // and outlives the entry.
  presses.erase(pointerId);
  SceneObject* target = press.target.Get();
  if (!target || !target->ActiveInHierarchy()) return;
  const PointerData data{pointerId, position, {}, press.pressPosition, 0.0f, press.isVirtual};
  for (PointerHandler* h : HandlersOf(*target, false, false)) h->OnPointerUp(data);
  if (press.dragging) return;
  // A real release must land on the same target again, while a virtual one has no pointer to test
  // and needs only a target that is still pressable.
  const bool over =
      press.isVirtual ? IsPressable(world, *target) : FindTarget(world, position) == target;
  if (!over) return;
  for (PointerHandler* h : HandlersOf(*target, false, false)) h->OnPointerClick(data);
}

void UiSystem::RunVirtual(World& world, const VirtualEvent& event) {
  if (!event.down) {
    auto it = presses.find(event.pointerId);
    // Releasing at the last position keeps PointerUp from making a move out of it.
    if (it != presses.end()) PointerUp(world, event.pointerId, it->second.lastPosition);
    return;
  }
  SceneObject* target = event.target.Get();
  // A down on a target that can't be pressed is dropped without an entry, so its later release
  // does nothing.
  if (!target || !IsPressable(world, *target)) return;
  PointerDown(world, event.pointerId, CenterOf(*target), target, target, true);
  if (event.releaseNextFrame) releaseNextFrame.push_back(event.pointerId);
}

void UiSystem::DispatchPointer(World& world, const InputState& input) {
  std::vector<int> releases;
  // Emptied before use: presses started later in this call add their ids for the next dispatch,
  // which keeps down and up one dispatch apart.
  releases.swap(releaseNextFrame);
  for (int id : releases) RunVirtual(world, {false, id, nullptr, false});

  for (const PointerEvent& e : input.PointerEvents()) {
    const Vector2 p = Screen::WindowToLayout(e.position);
    switch (e.kind) {
      case PointerEvent::Kind::Down: {
        SceneObject* hit = nullptr;
        SceneObject* target = FindTarget(world, p, &hit);
        PointerDown(world, e.pointerId, p, hit, target, false);
        break;
      }
      case PointerEvent::Kind::Move:
        PointerMove(e.pointerId, p);
        break;
      case PointerEvent::Kind::Up:
        PointerUp(world, e.pointerId, p);
        break;
    }
  }

  std::vector<VirtualEvent> events;
  // Events that handlers queue during the loop go into the emptied list and wait for the next
  // dispatch, leaving the one being walked unchanged.
  events.swap(queued);
  for (const VirtualEvent& e : events) RunVirtual(world, e);

  // Bound keys press nothing while a text field has the focus, so typing can't set off buttons.
  if (!focused.alive()) {
    for (SceneObject* target : bindings.PressedTargets(world, *this, input)) {
      const int id = nextVirtualId--;
      RunVirtual(world, {true, id, target, true});
    }
  }

  if (input.Wheel() != 0.0f) {
    const Vector2 p = Screen::WindowToLayout(input.MousePosition());
    SceneObject* hit = nullptr;
    FindTarget(world, p, &hit);
    // Starts from the hit graphic, so the wheel passes over buttons on its way up to a scroll
    // handler.
    if (SceneObject* scroller = Resolve(hit, false, true)) {
      const PointerData data{0, p, {}, p, input.Wheel(), false};
      for (PointerHandler* h : HandlersOf(*scroller, false, true)) h->OnScroll(data);
    }
  }

  // Runs last, so the field that gets the input is the one focused after this frame's presses.
  if (UiTextInput* field = focused.Get()) {
    if (field->IsActiveAndEnabled())
      field->TakeInput(input);
    else
      SetFocus(nullptr);
  }
}

void UiSystem::CollectDraw(World& world, DrawList& out) {
  UiPainter painter(&out);
  for (const Node& node : BuildNodes(world)) {
    // A fully faded node is not drawn, yet FindTarget doesn't look at alpha, so it can still be
    // hit.
    if (node.alpha <= 0.0f || !node.rect) continue;
    painter.SetClip(node.clipped, node.clip);
    for (auto* g : node.object->GetComponents<UiGraphic>())
      if (g->IsActiveAndEnabled()) g->Paint(painter, node.alpha);
  }
  PaintCaret(painter);
}

void UiSystem::PaintCaret(UiPainter& painter) const {
  const UiTextInput* field = focused.Get();
  if (!field || !field->IsActiveAndEnabled() || !field->TextDisplay.alive()) return;
  const UiText& text = *field->TextDisplay;
  const RectTransform* rect = text.Rect();
  if (!rect || !text.IsActiveAndEnabled()) return;
  // Blinks at 2 Hz on main-loop time, so a screenshot at a given time is always the same.
  const double now = Runtime::HasCurrent() ? Runtime::Current().Time() : 0.0;
  // Shown for the first half of each second: at 1.3 s the remainder is 0.3 and it shows, at 1.7 s
  // it is 0.7 and it hides.
  if (std::fmod(now, CARET_BLINK_SECONDS * 2) >= CARET_BLINK_SECONDS) return;
  const UiRect local = rect->Rect();
  const Vector2 at = text.CaretPosition(field->CaretIndex());
  const float half = text.GetFontSize() * 0.5f;
  // The caret's y counts down from the text's top edge while local y points up, hence the
  // subtraction; half a font size either way gives its ends.
  const Vector2 top = rect->LocalToLayout({local.x + at.x, local.y + local.height - at.y + half});
  const Vector2 bottom =
      rect->LocalToLayout({local.x + at.x, local.y + local.height - at.y - half});
  // The painter still holds the clip of the last node drawn, which has nothing to do with the
  // field.
  painter.SetClip(false, {});
  painter.Rect({top.x - CARET_WIDTH * 0.5f, top.y, CARET_WIDTH, bottom.y - top.y}, WHITE_TEXTURE,
               {0, 0}, {1, 1}, text.DrawColor(GroupFader::EffectiveAlpha(text.Object())));
}

}  // namespace Engine
