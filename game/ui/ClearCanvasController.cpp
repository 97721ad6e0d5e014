#include "game/ui/ClearCanvasController.h"

#include "common/access/AccessSettings.h"
#include "common/audio/AudioManager.h"
#include "common/save/SaveManager.h"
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
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "game/game_manager/CustomStage.h"
#include "game/game_manager/GameStateHandler.h"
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

// "N moves · par P · best B", without the par where the stage has none.
const char* ResultKey(std::int32_t par) {
  return par >= 0 ? "clear.result_par" : "clear.result";
}

Engine::MessageArgs ResultArgs(std::int32_t moves, std::int32_t par, std::int32_t best) {
  return {{"count", std::to_string(moves)},
          {"par", std::to_string(par)},
          {"best", std::to_string(best)}};
}

// How the clear of the session in play went; nothing before a clear or without a session.
const std::optional<Stage::GameSession::ClearResult>& LastClear() {
  static const std::optional<Stage::GameSession::ClearResult> none;
  const Stage::GameSession* session = Stage::GameSession::Current();
  return session ? session->LastClear : none;
}

}  // namespace

void ClearCanvasController::OnCreated() {
  playerAnimator = player->Object().GetComponent<Utilities::SpriteAnimator>();
  playerAnimator->IsEnable = false;
  player->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  Engine::Tweens::Fade(*clearText, 0.0f, 0.0f);
  Engine::Tweens::Fade(*nextText, 0.0f, 0.0f);

  const auto& result = LastClear();
  const std::int32_t earned = result ? result->Stars : 0;
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetColor(static_cast<std::int32_t>(i) < earned ? LIT_STAR : DARK_STAR);
  if (movesText) {
    if (result)
      Engine::LocalizedText::Of(*movesText)
          .Set(ResultKey(result->Par), ResultArgs(result->Moves, result->Par, result->BestMoves));
    // A fader on the line or on the plate it sits on fades the whole group in together.
    auto* group = movesText->Object().GetComponent<Engine::GroupFader>();
    if (Engine::Transform* plate = movesText->GetTransform().Parent(); !group && plate)
      group = plate->Object().GetComponent<Engine::GroupFader>();
    if (group) {
      group->Alpha = 0.0f;
      Engine::Tweens::Fade(*group, 1.0f, MOVES_FADE).SetDelay(MOVES_DELAY);
    } else {
      Engine::Tweens::Fade(*movesText, 0.0f, 0.0f);
      Engine::Tweens::Fade(*movesText, 1.0f, MOVES_FADE).SetDelay(MOVES_DELAY);
    }
  }
  // The calls are bound to the canvas: once the screen is gone they have nothing left to do.
  Engine::After(
      APPEAR_SE_DELAY, [] { AudioManager::I()->SEPlay("appearClear", APPEAR_SE_VOLUME); },
      &Object());
  Engine::After(
      TWINKLE_SE_DELAY, [] { AudioManager::I()->SEPlay("twinkle", TWINKLE_SE_VOLUME); }, &Object());

  for (int i = 0; i < clearText->CharacterCount(); ++i) AnimateCharacter(i);

  const bool toThanks = result && result->CompletesWorld;
  Engine::After(
      TRANSITION_DELAY,
      [this, toThanks] { Leave(toThanks ? Destination::Thanks : Destination::Select, 0); },
      &Object());
}

std::string ClearCanvasController::MovesCaption(std::int32_t moves) {
  return Engine::Localization::Text(MOVES_KEY, MovesArgs(moves));
}

std::string ClearCanvasController::ResultCaption(std::int32_t moves, std::int32_t par,
                                                 std::int32_t best) {
  return Engine::Localization::Text(ResultKey(par), ResultArgs(moves, par, best));
}

void ClearCanvasController::OnNextButton() {
  const auto& result = LastClear();
  if (result && result->CompletesWorld) return Leave(Destination::Thanks, 0);
  if (!result || result->StageId >= GameManager::GameStateHandler::FinalStageId())
    return Leave(Destination::Select, 0);
  Leave(Destination::Stage, result->StageId + 1);
}

void ClearCanvasController::OnReplayButton() {
  const auto& result = LastClear();
  if (!result) return Leave(Destination::Select, 0);
  Leave(Destination::Stage, result->StageId);
}

void ClearCanvasController::OnStagesButton() {
  Leave(Destination::Select, 0);
}

// The destination is loaded only once it is known, so a press and the idle return never race
// two held loads for the one release.
void ClearCanvasController::Leave(Destination destination, std::int32_t stageId) {
  if (hasLeft) return;
  hasLeft = true;
  TransitionManager* transition = TransitionManager::I();
  if (!transition) return;
  // A stage from outside the catalogue leads back where it came from, and plays again without
  // moving the stage to resume.
  using GameManager::CustomStage;
  SceneName scene = CustomStage::Leave(SceneName::Select);
  if (destination == Destination::Thanks) scene = CustomStage::Leave(SceneName::Thanks);
  if (destination == Destination::Stage) {
    scene = SceneName::Game;
    if (!CustomStage::IsCustomId(stageId))
      Common::Save::SaveManager::I()->Set(Common::Save::SaveManager::SaveKeyInt::STAGE_ID, stageId);
  }
  transition->PreLoad(scene, false);
  transition->AllowTransition();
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
