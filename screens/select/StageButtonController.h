#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Common {
class ButtonController;
}
namespace Engine {
class GroupFader;
class SceneObject;
class UiImage;
class UiText;
}  // namespace Engine

namespace Select {

/// One button of the stage-select grid: the stage number, the cleared mark, and the choice of its
/// stage. A press is accepted from Initialize until the first choice on the screen.
class StageButtonController : public Engine::Component {
 public:
  StageButtonController() { SetWantsUpdate(false); }

  // Scene data (never reassigned).
  /// The fader of the whole button: its alpha hides the button.
  Engine::Ref<Engine::GroupFader> canvasGroup;
  Engine::Ref<Engine::UiText> stageText;
  /// The cleared mark.
  Engine::Ref<Engine::SceneObject> clearObject;
  /// The row of three stars under the number, left to right; optional.
  std::array<Engine::Ref<Engine::UiImage>, 3> starImages;
  /// The button that presses this one; it falls silent together with this one, so that a press
  /// on a hidden or already chosen button makes no sound either.
  Engine::Ref<Common::ButtonController> button;

  /// The script and input-binding action of the button of `stageId`: "stage N".
  static std::string ActionName(std::int32_t stageId);

  /// Shows `stageId` and the cleared mark when `isCleared`, remembers `onClick`, accepts presses
  /// and binds the button to ActionName(stageId). The fader's alpha is left as it is.
  void Initialize(std::int32_t stageId, bool isCleared, std::function<void(std::int32_t)> onClick);
  /// Bound to the button's click: hands the stage id to the callback while presses are accepted.
  void OnStageButton();
  /// Lights the first `stars` of the row and darkens the rest; 0 hides the row (not cleared).
  void SetStars(std::int32_t stars);
  std::int32_t Stars() const { return stars; }

  /// An earned star and an unearned one.
  static constexpr Engine::Color LIT_STAR{1.0f, 0.804f, 0.459f, 1.0f};
  static constexpr Engine::Color DARK_STAR{0.102f, 0.110f, 0.173f, 0.35f};
  /// Vanishes (alpha 0) and stops accepting presses; the button keeps its place.
  void OnHide();
  /// Stops accepting presses; the look stays.
  void OnPressed();

  std::int32_t StageId() const { return stageId; }
  bool IsEnabled() const { return isEnabled; }

 private:
  void SetEnabled(bool value);

  std::int32_t stageId = 0;
  std::int32_t stars = 0;
  std::function<void(std::int32_t)> onClickAction;
  bool isEnabled = false;
};

}  // namespace Select
