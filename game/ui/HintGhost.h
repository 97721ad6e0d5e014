#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/rules/Board.h"

namespace Engine {
class SpriteRenderer;
struct Sprite;
}  // namespace Engine

namespace Game::UI {

/// The hint drawn on the stage: a pale arrow beside the controlled character (left or right), or
/// the clone or switch mark over its head, bobbing gently for a while and then gone. It follows
/// the character as it moves and goes away with a new stage, a retry, the clear and the settings.
class HintGhost : public Engine::Component {
 public:
  // Scene data (never reassigned): the mark's renderer on a child of this object, and its
  // pictures in the pad's order left, right, clone, switch. Sprites are not owned.
  Engine::Ref<Engine::SpriteRenderer> mark;
  std::array<const Engine::Sprite*, 4> pictures{};

  /// Where the mark sits from the character's centre, in cells.
  static constexpr float SIDE_OFFSET = 0.85f;
  static constexpr float ABOVE_OFFSET = 1.05f;
  /// The mark's tint (the white glyph in the palette's orange, a little see-through), and its
  /// bob.
  static constexpr Engine::Color TINT{0.937f, 0.490f, 0.341f, 0.9f};
  static constexpr float BOB = 0.12f;
  static constexpr float BOB_PERIOD = 0.5f;

  /// Shows the mark of `action` on the controlled character for `seconds`.
  void Show(Rules::Action action, float seconds);
  void Hide();
  bool IsShown() const;
  /// The action shown while IsShown.
  Rules::Action Shown() const { return shown; }

 protected:
  void OnCreated() override;
  void Update(float deltaTime) override;

 private:
  Rules::Action shown = Rules::Action::Left;
  float left = 0.0f;
  float elapsed = 0.0f;
};

}  // namespace Game::UI
