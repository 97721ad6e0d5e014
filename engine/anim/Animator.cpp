/*
 * Runs a sprite state machine. SetController and Restart enter the default state; Advance then
 * moves the clock, shows the frame, fires the events the clock passed and tries one transition, in
 * that order. Each state entry goes through Enter, which resets the clock and bumps generation, so
 * the event loop can tell that a handler moved the animator elsewhere. An index of -1 means
 * nothing plays, and State() turns it into null.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

namespace {
const std::string NO_STATE;
}

Animator::Animator(std::shared_ptr<const AnimatorController> c) {
  SetController(std::move(c));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> next) {
  std::map<std::string, ParameterValue, std::less<>> kept;
  if (next) {
    for (const AnimatorParameter& p : next->Parameters) {
      ParameterValue v{p.Kind, p.Kind == AnimatorParameterKind::Bool ? p.Default : false};
      // Both name and kind must match: a Bool 'open' that is true stays true if the new controller
      // has a Bool 'open', but starts cleared if 'open' is a Trigger there.
      if (auto it = parameters.find(p.Name); it != parameters.end() && it->second.kind == p.Kind)
        v.value = it->second.value;
      kept[p.Name] = v;
    }
  }
  parameters = std::move(kept);
  controller = std::move(next);
  // Must come before Enter: a null or stateless controller enters nothing, and the old index must
  // not outlive its controller.
  state = -1;
  if (controller && !controller->States.empty()) Enter(controller->DefaultState);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (auto it = parameters.find(name);
      it != parameters.end() && it->second.kind == AnimatorParameterKind::Bool)
    it->second.value = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = parameters.find(name);
  return it != parameters.end() && it->second.kind == AnimatorParameterKind::Bool &&
         it->second.value;
}

void Animator::SetTrigger(std::string_view name) {
  if (auto it = parameters.find(name);
      it != parameters.end() && it->second.kind == AnimatorParameterKind::Trigger)
    it->second.value = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto it = parameters.find(name);
      it != parameters.end() && it->second.kind == AnimatorParameterKind::Trigger)
    it->second.value = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  auto it = parameters.find(name);
  return it != parameters.end() && it->second.kind == AnimatorParameterKind::Trigger &&
         it->second.value;
}

void Animator::Restart() {
  for (auto& [name, p] : parameters)
    if (p.kind == AnimatorParameterKind::Trigger) p.value = false;
  if (controller && !controller->States.empty()) Enter(controller->DefaultState);
}

const AnimationState* Animator::State() const {
  if (!controller || state < 0) return nullptr;
  return &controller->States[static_cast<std::size_t>(state)];
}

const std::string& Animator::CurrentStateName() const {
  const AnimationState* s = State();
  return s ? s->Name : NO_STATE;
}

bool Animator::IsClipEnded() const {
  const AnimationState* s = State();
  return s && stateTime >= s->Length() - 1e-6;
}

int Animator::CurrentFrameIndex() const {
  const AnimationState* s = State();
  if (!s || s->FrameNames.empty()) return -1;
  const auto count = static_cast<long>(s->FrameNames.size());
  // With 4 frames at 12 fps, 0.5 seconds give index 6: a looping clip shows 6 % 4 = 2, one played
  // once holds 3. The small addend keeps a time just under a frame boundary from rounding down.
  const auto index = static_cast<long>(std::floor(stateTime * s->FramesPerSecond + 1e-6));
  return static_cast<int>(s->Loop ? index % count : std::min(index, count - 1));
}

const Sprite* Animator::CurrentSprite() const {
  const AnimationState* s = State();
  const int i = CurrentFrameIndex();
  return s && i >= 0 ? s->Frames[static_cast<std::size_t>(i)] : nullptr;
}

void Animator::On(std::string name, std::function<void()> operation) {
  operations[std::move(name)] = std::move(operation);
}

void Animator::SetFrameCallback(std::function<void(const Sprite*, const std::string&)> callback) {
  frameCallback = std::move(callback);
  // Forgetting the shown frame makes ShowFrame report the current one to the new callback at once,
  // if the component is already created.
  shownFrame = -1;
  ShowFrame();
}

void Animator::OnCreated() {
  ready = true;
  shownFrame = -1;
  ShowFrame();
}

void Animator::OnEnabled() {
  Restart();
}

void Animator::Enter(int next) {
  state = next;
  stateTime = 0.0;
  fresh = true;
  // Forces a redraw even if the new state starts on the same frame index as the one shown.
  shownFrame = -1;
  ++generation;
  ShowFrame();
}

void Animator::Advance(float deltaTime) {
  const AnimationState* s = State();
  if (!s) return;
  // Events fire only when later than 'from', so the first step starts at -1 to include those at
  // time 0.
  const double from = fresh ? -1.0 : stateTime;
  stateTime += static_cast<double>(deltaTime) * Speed;
  fresh = false;
  ShowFrame();
  if (!FireEvents(from, stateTime)) return;
  TryTransition();
}

bool Animator::FireEvents(double from, double to) {
  const AnimationState* s = State();
  if (!s || s->Events.empty()) return true;
  const double length = s->Length();
  const std::uint64_t entered = generation;
  // Passes of the clip this step touched; a clip played once has only the first.
  long firstPass = 0;
  long lastPass = 0;
  if (s->Loop && length > 0) {
    firstPass = std::max(0L, static_cast<long>(std::floor(from / length)));
    lastPass = static_cast<long>(std::floor(to / length));
  }
  for (long pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationClipEvent& e : s->Events) {
      const double at = pass * length + e.Time;
      // The window excludes its start and includes its end. For a 0.5-second loop with an event at
      // 0.1, a step from 0.45 to 0.65 covers passes 0 and 1: 0.1 is already behind, 0.6 fires.
      if (at <= from || at > to + 1e-9) continue;
      Dispatch(e);
      // The handler changed the state or the controller: the rest belongs to the old state.
      if (generation != entered || State() != s) return false;
    }
  }
  return true;
}

bool Animator::Dispatch(const AnimationClipEvent& event) {
  bool handled = false;
  if (auto it = operations.find(event.Function); it != operations.end() && it->second) {
    // Runs a copy, because the operation may call On with its own name and replace the stored
    // function while it is running.
    auto operation = it->second;
    operation();
    handled = true;
  }
  // The receiver is called before 'handled' is tested, so each one runs even after another has
  // handled the event.
  for (AnimationEventReceiver* r : Object().GetComponents<AnimationEventReceiver>())
    handled = r->OnAnimationEvent(event.Function) || handled;
  if (!handled)
    Log::Error("animation event '" + event.Function + "' of state '" + CurrentStateName() +
               "' on '" + Object().Name() + "' has no receiver");
  return handled;
}

bool Animator::Holds(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.Conditions) {
    const auto& name = controller->Parameters[static_cast<std::size_t>(c.Parameter)].Name;
    auto it = parameters.find(name);
    if (it == parameters.end() || it->second.value != c.Value) return false;
  }
  return !t.AfterEnd || IsClipEnded();
}

bool Animator::TryTransition() {
  for (const AnimatorTransition& t : controller->Transitions) {
    const bool fromHere = t.From == state;
    // Without AllowSelf, an any-state transition whose bool stays true would otherwise re-enter
    // its target on every step.
    const bool fromAny = t.From == AnimatorController::ANY_STATE && (t.To != state || t.AllowSelf);
    if (!(fromHere || fromAny) || !Holds(t)) continue;
    // Triggers are cleared only for the transition taken; those of rejected ones stay pending.
    for (const AnimatorCondition& c : t.Conditions) {
      const AnimatorParameter& p = controller->Parameters[static_cast<std::size_t>(c.Parameter)];
      if (p.Kind == AnimatorParameterKind::Trigger) parameters[p.Name].value = false;
    }
    Enter(t.To);
    return true;
  }
  return false;
}

void Animator::ShowFrame() {
  const int frame = CurrentFrameIndex();
  if (frame == shownFrame) return;
  shownFrame = frame;
  const AnimationState* s = State();
  if (!s || frame < 0) return;
  const Sprite* sprite = s->Frames[static_cast<std::size_t>(frame)];
  // Before creation the frame is noted but not shown; OnCreated resets shownFrame and calls again,
  // so it is not lost.
  if (!ready) return;
  if (auto* renderer = Object().GetComponent<SpriteRenderer>(); renderer && sprite)
    renderer->SetSprite(sprite);
  if (frameCallback) frameCallback(sprite, s->FrameNames[static_cast<std::size_t>(frame)]);
}

}  // namespace Engine
