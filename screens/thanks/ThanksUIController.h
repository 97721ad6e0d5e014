#pragma once
#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class UiText;
}

namespace Thanks::UI {

/// The ending: reached once, by the clear that leaves every stage cleared (or by `--scene
/// Thanks`). Shows the total of the best move counts, plays the title music and leads back to
/// the title screen.
class ThanksUIController : public Engine::Component {
 public:
  ThanksUIController() { SetWantsUpdate(false); }

  static constexpr float MUSIC_FADE_IN = 1.0f;

  // Scene data (never reassigned).
  Engine::Ref<Engine::UiText> totalText;
  /// How many stages there are: only their counts add to the total.
  std::int32_t stageCount = 0;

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
