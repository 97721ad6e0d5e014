#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/search/PendingPars.h"

namespace Engine {
class SceneObject;
class Transform;
class UiText;
}  // namespace Engine
namespace Game::Stage {
struct StageDataHolder;
}

namespace Select {

class StageButtonController;

/// The stage-select grid: one button per stage of the world shown (every stage of a catalogue of
/// one world), numbered by stage id and marked when cleared, made when the screen starts. A world
/// opens once every stage of the world before it is cleared; the screen starts on the world of the
/// saved stage when that one is open. Choosing a stage saves it as the stage to play, hides the
/// other buttons and the back button, fades the music out and opens the game screen
/// GAME_RELEASE_DELAY seconds later (or once it has loaded, if that takes longer).
class StageButtonManager : public Engine::Component {
 public:
  StageButtonManager() { SetWantsUpdate(false); }

  /// Seconds from the choice to the release of the game screen, and of the music's fade-out.
  static constexpr float GAME_RELEASE_DELAY = 0.5f;
  static constexpr float MUSIC_FADE_OUT = 0.5f;

  // Scene data (never reassigned).
  /// The stage catalogue; its length is the number of buttons. Not owned. Null: no buttons.
  const Game::Stage::StageDataHolder* holder = nullptr;
  /// One button; its root carries a StageButtonController.
  Engine::Template stageButtonTemplate;
  /// The buttons' container (it carries the grid layout). Not owned; lives with the scene.
  Engine::Transform* stageButtonParent = nullptr;
  Engine::Ref<Engine::SceneObject> backButtonObj;
  /// Heard just before the buttons are destroyed to be made again (the cursor takes its frame
  /// back out of them).
  std::function<void()> beforeRebuild;
  /// "31 / 54": the stars earned over all stages against the most there are; optional.
  Engine::Ref<Engine::UiText> totalText;

  /// The stars a stage shows: the most it was cleared with, at least what its best count earns
  /// against par now (clears saved before stars were kept; once the par is known, -1 for a
  /// stage without one) and at least one once cleared; 0 for a stage not cleared.
  static std::int32_t StarsOf(std::int32_t stageId, bool isCleared,
                              std::optional<std::int32_t> par);

  /// Replaces whatever the container holds by one button per stage of the world shown.
  void CreateStageButtons();
  /// The world (0-based) whose stages are shown, and how many there are.
  int World() const { return world; }
  int WorldCount() const;
  /// Whether world `index` may be shown: the first always, a later one once the one before is
  /// cleared.
  bool IsWorldOpen(int index) const;
  /// Shows world `index` when it is open and another; false otherwise. Counts in Shown().
  bool ShowWorld(int index);
  /// Grows by one every time the buttons are made again, so that the cursor can tell.
  int Shown() const { return shown; }
  /// The choice of `stageId`; every button's callback.
  void OnStageButton(std::int32_t stageId);

  /// The buttons made by CreateStageButtons, in stage order (entry 0 is the world's first stage).
  const std::vector<Engine::Ref<StageButtonController>>& StageButtons() const {
    return stageButtons;
  }

 protected:
  void OnStarted() override;

 private:
  /// The shown buttons' stars and the total, from the pars known so far.
  void ShowStars();

  std::vector<Engine::Ref<StageButtonController>> stageButtons;
  /// The pars of cleared stages, searched off the frame when not yet known.
  Game::Search::PendingPars pars;
  int world = 0;
  int shown = 0;
};

}  // namespace Select
