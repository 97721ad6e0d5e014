#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/rx/EventStream.h"
#include "engine/rx/Unit.h"
#include "game/game_manager/GameParameter.h"
#include "game/stage/StageData.h"

namespace Game::GameManager {

/// The spine of the game screen: the current game state, the stage being played and one event
/// stream per kind of transition. Whoever causes a transition calls an operation here; the hub
/// sets Current first and then publishes, so every subscriber already sees the new state.
/// Process-wide static state: it outlives the screens, while its subscribers live and die with
/// the game screen (bind their subscriptions to their objects). Main thread only; publication is
/// synchronous and may nest (the stage manager's load subscriber calls OnInitialize).
class GameStateHandler {
 public:
  enum class GameState : std::int32_t {
    None = 0,
    Loading = 1,
    Initialize = 2,
    Play = 3,
    Clear = 4,
    Cleared = 5,
    GameOver = 6,
    Settings = 7,
  };

  GameStateHandler() = delete;

  /// The state last set by an operation; Loading before the first one.
  static GameState Current() { return current; }
  /// The stage last loaded (0 before the first).
  static std::int32_t CurrentStageId() { return currentStageId; }

  /// Stage id.
  static const Engine::EventStream<std::int32_t>& OnLoadEvent() { return Events().load; }
  /// The stage record (owned by the catalogue, which lives for the process); null only when
  /// OnInitialize has never been given a record.
  static const Engine::EventStream<const Stage::StageData*>& OnInitializeEvent() {
    return Events().initialize;
  }
  static const Engine::EventStream<Engine::Unit>& OnPlayEvent() { return Events().play; }
  /// Score.
  static const Engine::EventStream<std::int32_t>& OnClearEvent() { return Events().clear; }
  static const Engine::EventStream<Engine::Unit>& OnClearedEvent() { return Events().cleared; }
  static const Engine::EventStream<Engine::Unit>& OnGameOverEvent() { return Events().gameOver; }
  static const Engine::EventStream<Engine::Unit>& OnSettingEvent() { return Events().setting; }
  static const Engine::EventStream<Engine::Unit>& OnRetryEvent() { return Events().retry; }

  /// Announces stage `stageId`. At the final stage the saved STAGE_ID goes back to 1; beyond it
  /// nothing is published and the title screen opens instead.
  static void OnLoad(std::int32_t stageId);
  /// Publishes `stageData` (kept as the current record), or the kept record again when null.
  static void OnInitialize(const Stage::StageData* stageData);
  static void OnPlay();
  static void OnClear(std::int32_t score);
  static void OnCleared();
  static void OnGameOver();
  static void OnSettings();
  /// State None now; the same stage loads again RETRY_DELAY seconds later (main-loop time).
  static void OnRetry();
  /// Loads the previous stage, never below stage 1.
  static void OnPrevStage();
  /// Loads the next stage; from the final stage this leads to the title screen.
  static void OnNextStage();

  /// The id of the last stage: the size of the catalogue the game screen plays, so that an
  /// author's longer catalogue is played to its end. GameParameter::FINAL_STAGE_ID until a
  /// catalogue is set.
  static std::int32_t FinalStageId() { return finalStageId; }
  static void SetFinalStageId(std::int32_t stageId) { finalStageId = stageId; }

  /// Seconds between a retry and the reload of the stage.
  static constexpr float RETRY_DELAY = 0.4f;

  /// The enumerator's name, as the trace writes it.
  static std::string_view StateName(GameState state);

  /// Back to the state of a fresh process: Loading, no stage, streams without subscribers.
  static void ResetForTests();

 private:
  struct Streams {
    Engine::EventStream<std::int32_t> load;
    Engine::EventStream<const Stage::StageData*> initialize;
    Engine::EventStream<Engine::Unit> play;
    Engine::EventStream<std::int32_t> clear;
    Engine::EventStream<Engine::Unit> cleared;
    Engine::EventStream<Engine::Unit> gameOver;
    Engine::EventStream<Engine::Unit> setting;
    Engine::EventStream<Engine::Unit> retry;
  };

  static Streams& Events();
  /// Sets Current and writes the `state` trace line, before anything is published.
  static void Enter(GameState state);

  static inline GameState current = GameState::Loading;
  static inline std::int32_t currentStageId = 0;
  static inline std::int32_t finalStageId = GameParameter::FINAL_STAGE_ID;
  static inline const Stage::StageData* currentStageData = nullptr;
  static inline std::unique_ptr<Streams> events;
};

}  // namespace Game::GameManager
