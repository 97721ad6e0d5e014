#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class UiImage;
class UiText;
}  // namespace Engine
namespace Utilities {
class SpriteAnimator;
}

namespace Game::UI {

/// The short celebration after a cleared stage: the caption springs up character by character,
/// "appearClear" and "twinkle" play, the stars earned against par light up and the rest stay
/// dark, and under them "6 moves · par 4 · best 5". Next (focused), Replay and Stages lead on at
/// once; without a press the stage-select screen replaces the game screen 1.4 s after this canvas
/// appeared (or when its load ends, if that is later). The clear that first leaves every
/// catalogue stage cleared leads to the "Thanks" screen instead, by Next too. Lives until the
/// screen changes; never touches the game state.
class ClearCanvasController : public Engine::Component {
 public:
  ClearCanvasController() { SetWantsUpdate(false); }

  // Scene data (never reassigned).
  Engine::Ref<Engine::UiText> clearText;
  /// A second caption, kept transparent.
  Engine::Ref<Engine::UiText> nextText;
  /// A picture of the player character carrying a SpriteAnimator; kept shrunk to nothing.
  Engine::Ref<Engine::RectTransform> player;
  /// "N moves · par P · best B" of the clear; optional.
  Engine::Ref<Engine::UiText> movesText;
  /// The three stars, left to right; the first `Stars` of them light up. Optional.
  std::array<Engine::Ref<Engine::UiImage>, 3> stars;

  /// "1 move", "N moves".
  static std::string MovesCaption(std::int32_t moves);
  /// "6 moves · par 4 · best 5"; the par part only when the stage has one.
  static std::string ResultCaption(std::int32_t moves, std::int32_t par, std::int32_t best);

  /// Where the buttons lead. Each acts once; the first of them (or the idle return) wins.
  void OnNextButton();
  void OnReplayButton();
  void OnStagesButton();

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
  /// An earned star in its gold, an unearned one as a dark shape.
  static constexpr Engine::Color LIT_STAR{1.0f, 0.804f, 0.459f, 1.0f};
  static constexpr Engine::Color DARK_STAR{0.22f, 0.23f, 0.30f, 1.0f};

 protected:
  void OnCreated() override;

 private:
  void AnimateCharacter(int index);
  enum class Destination { Select, Thanks, Stage };
  /// Starts the one change of screen: to `destination`, and for Stage to stage `stageId`.
  void Leave(Destination destination, std::int32_t stageId);

  bool hasLeft = false;

  Engine::Ref<Utilities::SpriteAnimator> playerAnimator;
};

}  // namespace Game::UI
