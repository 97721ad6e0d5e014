#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class UiText;
}  // namespace Engine
namespace Utilities {
class SpriteAnimator;
}

namespace Game::UI {

/// The short celebration after a cleared stage: the caption springs up character by character,
/// "appearClear" and "twinkle" play, and meanwhile the stage-select screen loads and replaces the
/// game screen 1.4 s after this canvas appeared (or when its load ends, if that is later). Under
/// the caption: how many moves the clear took, with a par mark when that was the stage's fewest.
/// The clear that first leaves every catalogue stage cleared leads to the "Thanks" screen
/// instead. Lives until the screen changes; never touches the game state.
class ClearCanvasController : public Engine::Component {
 public:
  ClearCanvasController() { SetWantsUpdate(false); }

  // Scene data (never reassigned).
  Engine::Ref<Engine::UiText> clearText;
  /// A second caption, kept transparent.
  Engine::Ref<Engine::UiText> nextText;
  /// A picture of the player character carrying a SpriteAnimator; kept shrunk to nothing.
  Engine::Ref<Engine::RectTransform> player;
  /// "N moves" of the clear; optional.
  Engine::Ref<Engine::UiText> movesText;
  /// Shown beside the moves when they equal the stage's par; optional.
  Engine::Ref<Engine::SceneObject> parMark;

  /// "1 move", "N moves".
  static std::string MovesCaption(std::int32_t moves);

  /// Seconds from the canvas's creation.
  static constexpr float APPEAR_SE_DELAY = 0.3f;
  static constexpr float TWINKLE_SE_DELAY = 0.85f;
  static constexpr float TRANSITION_DELAY = 1.4f;
  static constexpr float APPEAR_SE_VOLUME = 1.0f;
  static constexpr float TWINKLE_SE_VOLUME = 0.3f;
  /// Each character starts this much later than the one before it.
  static constexpr float CHAR_STAGGER = 0.04f;
  /// The moves line fades in once the caption has landed.
  static constexpr float MOVES_DELAY = 0.5f;
  static constexpr float MOVES_FADE = 0.2f;

 protected:
  void OnCreated() override;

 private:
  void AnimateCharacter(int index);

  Engine::Ref<Utilities::SpriteAnimator> playerAnimator;
};

}  // namespace Game::UI
