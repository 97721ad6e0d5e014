#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class UiText;
}

namespace Select {

class StageButtonManager;

/// The row of world tabs over the stage grid: a tap on a tab (or its action "world N") shows that
/// world when it is open; a closed world's tab says so and only sounds a refusal. The tab of the
/// world shown reads darkest.
class WorldTabs : public Engine::Component {
 public:
  // Scene data (never reassigned).
  Engine::Ref<StageButtonManager> manager;
  /// Each tab's label, world by world. Not owned; they live with the scene.
  std::vector<Engine::UiText*> labels;

  /// How strongly the other tabs' labels show: lighter than the shown world's, and still 4.5:1
  /// or more on a tab's cream face, so that "locked" reads as well as the rest.
  static constexpr float OTHER_ALPHA = 0.8f;
  static constexpr float CLOSED_ALPHA = 0.68f;

  /// The tab of world `index` was pressed.
  void OnTab(int index);
  /// The labels as the worlds stand now.
  void Refresh();

 protected:
  void OnStarted() override { Refresh(); }
  void Update(float deltaTime) override;

 private:
  int shown = -1;
};

}  // namespace Select
