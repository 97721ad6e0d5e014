#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/stage/tutorial/TutorialData.h"

namespace Engine {
class SceneObject;
}

namespace Game::Stage::Tutorial {

/// Creates the tutorial of a stage when the stage loads (a retry loads it afresh, boards turned
/// away again) and removes it when the stage is cleared or another stage loads.
class TutorialManager : public Engine::Component {
 public:
  TutorialManager() { SetWantsUpdate(false); }

  /// Scene data: the game's tutorials; the first entry of a stage id is the one shown.
  std::vector<TutorialData> tutorials;

  /// The current stage's tutorial, or null when it has none.
  Engine::SceneObject* CurrentTutorial() const { return tutorial.Get(); }

 protected:
  void OnCreated() override;

 private:
  void OnStageLoad(std::int32_t stageId);
  void RemoveTutorial();

  Engine::Ref<Engine::SceneObject> tutorial;
};

}  // namespace Game::Stage::Tutorial
