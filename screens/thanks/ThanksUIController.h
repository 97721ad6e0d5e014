#pragma once
#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class UiText;
}

namespace Thanks::UI {

/// The ending: reached once a world, by the clear that leaves every stage of its world cleared
/// (or by `--scene Thanks`). Shows that world's total of the best move counts, plays the title
/// music and leads back to the title screen.
class ThanksUIController : public Engine::Component {
 public:
  ThanksUIController() { SetWantsUpdate(false); }

  static constexpr float MUSIC_FADE_IN = 1.0f;

  // Scene data (never reassigned).
  Engine::Ref<Engine::UiText> totalText;
  /// The stages of the world just completed: only their counts add to the total.
  std::int32_t firstStageId = 1;
  std::int32_t lastStageId = 0;
  /// The world's number as the player reads it (from 1); 0 leaves the world unnamed.
  int worldNumber = 0;
  Engine::Ref<Engine::UiText> worldText;

  /// "TOTAL N MOVES" over the best counts of stages `firstStageId` to `lastStageId`.
  static std::string TotalCaption(const std::map<std::int32_t, std::int32_t>& bestMoves,
                                  std::int32_t lastStageId, std::int32_t firstStageId = 1);

  /// Bound to the title button: back to the title screen, once.
  void OnTitleButton();

 protected:
  void OnCreated() override;
  void OnStarted() override;

 private:
  bool isLeaving = false;
};

}  // namespace Thanks::UI
