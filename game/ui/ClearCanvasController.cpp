#include "game/ui/ClearCanvasController.h"

#include "common/access/AccessSettings.h"
#include "common/audio/AudioManager.h"
#include "common/transition/TransitionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/text/TextAnimator.h"
#include "engine/time/TimerQueue.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "game/game_manager/CustomStage.h"
#include "game/stage/GameSession.h"
#include "utilities/SpriteAnimator.h"

namespace Game::UI {

namespace {

using Common::Audio::AudioManager;
using Common::Transition::SceneName;
using Common::Transition::TransitionManager;

// One character's pop: flat and waiting, springing up while rising, dropping back, a pause and a
// white flash there and back.
constexpr float POP_WAIT = 0.2f;
constexpr float POP_DURATION = 0.2f;
constexpr float POP_FADE_IN = 0.03f;
constexpr float POP_RISE = 40.0f;
constexpr float DROP_DURATION = 0.2f;
constexpr float FLASH_WAIT = 0.2f;
constexpr float FLASH_DURATION = 0.1f;
// With reduced motion the whole caption fades in instead, over this long.
constexpr float PLAIN_FADE = 0.4f;

constexpr const char* MOVES_KEY = "clear.moves";

Engine::MessageArgs MovesArgs(std::int32_t moves) {
  return {{"count", std::to_string(moves)}};
}

}  // namespace

void ClearCanvasController::OnCreated() {
  playerAnimator = player->Object().GetComponent<Utilities::SpriteAnimator>();
  playerAnimator->IsEnable = false;
  player->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  Engine::Tweens::Fade(*clearText, 0.0f, 0.0f);
  Engine::Tweens::Fade(*nextText, 0.0f, 0.0f);

  static const std::optional<Stage::GameSession::ClearResult> none;
  const Stage::GameSession* session = Stage::GameSession::Current();
  const auto& result = session ? session->LastClear : none;
  if (movesText) {
    if (result) Engine::LocalizedText::Of(*movesText).Set(MOVES_KEY, MovesArgs(result->Moves));
    // With a fader on the line, the par mark under it fades in along with it.
    if (auto* group = movesText->Object().GetComponent<Engine::GroupFader>()) {
      group->Alpha = 0.0f;
      Engine::Tweens::Fade(*group, 1.0f, MOVES_FADE).SetDelay(MOVES_DELAY);
    } else {
      Engine::Tweens::Fade(*movesText, 0.0f, 0.0f);
      Engine::Tweens::Fade(*movesText, 1.0f, MOVES_FADE).SetDelay(MOVES_DELAY);
    }
  }
  if (parMark) parMark->SetActive(result && result->Par >= 0 && result->Moves == result->Par);
  const bool toThanks = result && result->CompletesCatalogue;
  TransitionManager::I()->PreLoad(
      GameManager::CustomStage::Leave(toThanks ? SceneName::Thanks : SceneName::Select), false);
  // The calls are bound to the canvas: once the screen is gone they have nothing left to do.
  Engine::After(
      APPEAR_SE_DELAY, [] { AudioManager::I()->SEPlay("appearClear", APPEAR_SE_VOLUME); },
      &Object());
  Engine::After(
      TWINKLE_SE_DELAY, [] { AudioManager::I()->SEPlay("twinkle", TWINKLE_SE_VOLUME); }, &Object());

  for (int i = 0; i < clearText->CharacterCount(); ++i) AnimateCharacter(i);

  Engine::After(
      TRANSITION_DELAY, [] { TransitionManager::I()->AllowTransition(); }, &Object());
}

std::string ClearCanvasController::MovesCaption(std::int32_t moves) {
  return Engine::Localization::Text(MOVES_KEY, MovesArgs(moves));
}

void ClearCanvasController::AnimateCharacter(int index) {
  Engine::TextAnimator& chars = clearText->Animator();
  auto scale = [&chars, index](Engine::Vector2 to, float duration) {
    return Engine::Tween::To<Engine::Vector2>(
        [&chars, index] { return chars.GetCharScale(index); },
        [&chars, index](Engine::Vector2 v) { chars.SetCharScale(index, v); }, to, duration);
  };
  auto offset = [&chars, index](Engine::Vector2 to, float duration) {
    return Engine::Tween::To<Engine::Vector2>(
        [&chars, index] { return chars.GetCharOffset(index); },
        [&chars, index](Engine::Vector2 v) { chars.SetCharOffset(index, v); }, to, duration);
  };
  auto alpha = Engine::Tween::To([&chars, index] { return chars.GetCharAlpha(index); },
                                 [&chars, index](float a) { chars.SetCharAlpha(index, a); }, 1.0f,
                                 POP_FADE_IN);
  auto flash = Engine::Tween::To<Engine::Color>(
      [&chars, index] { return chars.GetCharColor(index); },
      [&chars, index](Engine::Color c) { chars.SetCharColor(index, c); }, Engine::Color::White(),
      FLASH_DURATION);

  // The tweens reach into the caption's layout, so they are bound to it: a screen that changes
  // before a long caption has finished must not leave them writing into a destroyed text.
  if (Common::Access::AccessSettings::ReducedMotion()) {
    // No springing, rising or flashing: the caption fades in where it stands, all at once.
    chars.SetCharAlpha(index, 0.0f);
    Engine::Sequence::Create()
        .AppendInterval(POP_WAIT)
        .Append(Engine::Tween::To([&chars, index] { return chars.GetCharAlpha(index); },
                                  [&chars, index](float a) { chars.SetCharAlpha(index, a); }, 1.0f,
                                  PLAIN_FADE)
                    .SetEase(Engine::Ease::Linear))
        .BindTo(clearText->Object());
    return;
  }
  scale({1.0f, 0.0f}, 0.0f).BindTo(clearText->Object());
  Engine::Sequence::Create()
      .AppendInterval(POP_WAIT)
      .Append(scale({1.0f, 1.0f}, POP_DURATION).SetEase(Engine::Ease::OutBack))
      .Join(alpha)
      .Join(offset({0.0f, POP_RISE}, POP_DURATION))
      .Append(offset({0.0f, 0.0f}, DROP_DURATION).SetEase(Engine::Ease::InQuad))
      .AppendInterval(FLASH_WAIT)
      .Append(flash.SetLoops(2, Engine::LoopType::Yoyo))
      .SetDelay(static_cast<float>(index) * CHAR_STAGGER)
      .BindTo(clearText->Object());
}

}  // namespace Game::UI
