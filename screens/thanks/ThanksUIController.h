#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class UiText;
}
namespace Game::Stage {
struct StageDataHolder;
}

namespace Thanks::UI {

/// The ending: reached once, by the clear that leaves every stage cleared (or by `--scene
/// Thanks`). Shows the totals (the stars earned out of all there are, the best move counts
/// against the sum of the pars, the stages cleared at par), plays the title music and leads back
/// to the title screen.
class ThanksUIController : public Engine::Component {
 public:
  ThanksUIController() { SetWantsUpdate(false); }

  static constexpr float MUSIC_FADE_IN = 1.0f;

  // Scene data (never reassigned).
  Engine::Ref<Engine::UiText> totalText;
  /// "8 / 9": the stars; "PAR 6 · 2 / 3 AT PAR": the pars' sum and the stages at par. Optional.
  Engine::Ref<Engine::UiText> starsText;
  Engine::Ref<Engine::UiText> parText;
  /// How many stages there are: only their counts add to the total.
  std::int32_t stageCount = 0;
  /// The stages, for their pars; not owned. Null: no par line.
  const Game::Stage::StageDataHolder* holder = nullptr;

  /// The par line over stages 1 to `stageCount` of pars `pars` (-1: none) and best counts.
  static std::string ParCaption(const std::map<std::int32_t, std::int32_t>& bestMoves,
                                const std::vector<std::int32_t>& pars);

  /// "TOTAL N MOVES" over the best counts of stages 1 to `stageCount`.
  static std::string TotalCaption(const std::map<std::int32_t, std::int32_t>& bestMoves,
                                  std::int32_t stageCount);

  /// Bound to the title button: back to the title screen, once.
  void OnTitleButton();

 protected:
  void OnCreated() override;
  void OnStarted() override;

 private:
  bool isLeaving = false;
};

}  // namespace Thanks::UI
