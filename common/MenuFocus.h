#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/MenuInput.h"

namespace Engine {
class SceneObject;
}

namespace Common {

class FocusFrame;

/// The keyboard and gamepad way through the buttons of a menu or a window: one focused button,
/// framed as the stage cursor frames its stage, moved by the arrows, WASD, the d-pad and the left
/// stick (down and right to the next entry, up and left to the one before; a held direction
/// repeats), pressed by Enter, Space or South. A press is a virtual press on the focused
/// button, the path a tap takes, so its enabled flag, its lock and its sounds apply.
///
/// Only entries a tap could reach now count: active, on screen and not covered (a window's dim
/// over a screen's buttons takes its focus away until the window shuts). With none of them
/// reachable the frame hides and the focus waits where it was. An adjustable entry (a slider)
/// takes left and right for itself. An entry in a scroll area counts while the view is not covered,
/// and focusing it scrolls it into the view.
class MenuFocus : public Engine::Component {
 public:
  /// Builds the focus and its frame on a new child of `parent`.
  static MenuFocus& Create(Engine::SceneObject& parent, const std::string& name);

  /// Adds `button` after the entries added before; the first one added is focused first.
  void Add(Engine::SceneObject& button);
  /// Adds `target` as an adjustable entry: left and right call `adjust(-1)` and `adjust(+1)`;
  /// `available` (if set) must also hold for the entry to be reachable.
  void AddAdjustable(Engine::SceneObject& target, std::function<void(int)> adjust,
                     std::function<bool()> available = {});

  /// The button that Escape presses while this focus is shown (the title's quit); a key binding
  /// would reach it even under a window.
  void SetCancel(Engine::SceneObject& button) { cancel = &button; }

  /// The focused entry's object while the frame shows it, else null.
  Engine::SceneObject* Focused() const;
  /// Moves the focus to `target` if it is an entry.
  void FocusOn(const Engine::SceneObject& target);
  /// Makes `target` (an entry) the one focused whenever the menu opens, instead of the first.
  void SetFirst(const Engine::SceneObject& target);

 protected:
  /// A window that opens again starts on its first entry, its scroll views at their start.
  void OnEnabled() override;
  void Update(float deltaTime) override;

 private:
  struct Entry {
    Engine::Ref<Engine::SceneObject> target;
    std::function<void(int)> adjust;
    std::function<bool()> available;
  };

  bool Reachable(const Entry& entry) const;
  /// The reachable entry `direction` steps from `from` in list order, or `from` at an end.
  int Neighbour(int from, int direction) const;
  void Show(int index);
  /// Whether `entry` sits in a scroll area that has moved it out of the view.
  bool ScrolledAway(const Entry& entry) const;

  std::vector<Entry> entries;
  Engine::Ref<FocusFrame> frame;
  Engine::Ref<Engine::SceneObject> cancel;
  Engine::MenuInput navigation;
  int current = 0;
  int first = 0;
  int pressFrames = 0;
  bool shown = false;
  bool parked = false;
};

}  // namespace Common
