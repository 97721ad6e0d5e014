#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/search/PendingPars.h"

namespace Engine {
class UiText;
}
namespace Game::Stage {
struct StageDataHolder;
}

namespace Thanks::UI {

/// The ending: reached once a world, by the clear that leaves every stage of its world cleared
/// (or by `--scene Thanks`). Shows that world's totals (the stars earned out of all there are,
/// the best move counts against the sum of the pars, the stages cleared at par) and its name,
/// plays the title music and leads back to the title screen.
class ThanksUIController : public Engine::Component {
 public:
  ThanksUIController() { SetWantsUpdate(false); }

  static constexpr float MUSIC_FADE_IN = 1.0f;

  // Scene data (never reassigned).
  Engine::Ref<Engine::UiText> totalText;
  /// "8 / 9": the stars; "PAR 6 · 2 / 3 AT PAR": the pars' sum and the stages at par. Optional.
  Engine::Ref<Engine::UiText> starsText;
  Engine::Ref<Engine::UiText> parText;
  /// The stages counted, `firstStageId` to `stageCount` (the scene gives every stage; with
  /// worlds, the world just completed is picked when the screen starts): only their counts add to
  /// the totals.
  std::int32_t firstStageId = 1;
  std::int32_t stageCount = 0;
  /// The world's number as the player reads it (from 1); 0 leaves the world unnamed.
  int worldNumber = 0;
  Engine::Ref<Engine::UiText> worldText;
  /// The stages, for their pars; not owned. Null: no par line.
  const Game::Stage::StageDataHolder* holder = nullptr;

  /// The par line over the stages from `firstStageId` on, of pars `pars` (-1: none) and best
  /// counts.
  static std::string ParCaption(const std::map<std::int32_t, std::int32_t>& bestMoves,
                                const std::vector<std::int32_t>& pars,
                                std::int32_t firstStageId = 1);

  /// "TOTAL N MOVES" over the best counts of stages `firstStageId` to `stageCount`.
  static std::string TotalCaption(const std::map<std::int32_t, std::int32_t>& bestMoves,
                                  std::int32_t stageCount, std::int32_t firstStageId = 1);

  /// Bound to the title button: back to the title screen, once.
  void OnTitleButton();

 protected:
  void OnCreated() override;
  void OnStarted() override;

 private:
  /// Narrows the totals to the world just completed when there are worlds.
  void PickWorld();
  /// The par line and the stars from the pars known so far.
  void ShowTotals();

  bool isLeaving = false;
  /// The stages' pars, searched off the frame when not yet known.
  Game::Search::PendingPars pars;
};

}  // namespace Thanks::UI
