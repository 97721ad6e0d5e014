#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/time/TimerQueue.h"
#include "game/rules/Board.h"
#include "game/search/SearchRunner.h"
#include "game/stage/StageData.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/block/BlockController.h"

namespace Engine {
class SceneObject;
}
namespace Engine {
class Camera;
class SpriteRenderer;
}  // namespace Engine

namespace Game::Input {
class InputListener;
}
namespace Game::Player {
class PlayerController;
}
namespace Game::Player::Owner {
class OwnerManager;
}
namespace Game::Stage::Block {
class GoalController;
}

namespace Game::Stage {

class BoardPresenter;
class GameSessionHolder;
class StageCreator;

/// Plays the stage's rules (Game::Rules::Board) on the game screen: builds the board with the
/// stage's walls and goals, hands each request to it and animates and sounds what it reports,
/// phase by phase on the game's timeline (the sideways step; 0.24 s later the gravity pass; the
/// refresh and clear test once everything has landed). Also the clear's saving and the
/// taking-down of a cleared stage. It begins a new session (GameSession) for every stage it
/// builds; its class-wide views read the session in play.
///
/// Grid layout for a stage of Size (sx, sy) and clone limit L: width sx + 2, height sy + L + 3;
/// grid row 0 is a border row below the stage, rows 1..sy hold the stage, the L + 2 rows above it
/// start empty; columns 0 and sx + 1 are border columns. State index = row * width + column.
class StageManager : public Engine::Component {
 public:
  /// Scene data: the catalogue, the pad and the owner model (all outlive this component).
  const StageDataHolder* holder = nullptr;
  Input::InputListener* inputListener = nullptr;
  Player::Owner::OwnerManager* ownerManager = nullptr;
  /// Where the session of the stage in play lives; a new one for every stage built (a retry
  /// too).
  GameSessionHolder* sessions = nullptr;
  /// Brings the scene to the board when play starts, when a move has settled and at undo.
  BoardPresenter* presenter = nullptr;
  /// Scene data: the game camera, its sky and the sky's untinted colour, which each world tints
  /// (WorldLook). May be null.
  Engine::Camera* camera = nullptr;
  Engine::SpriteRenderer* sky = nullptr;
  Engine::Color skyColor = Engine::Color::White();

  /// Enters the stage's starting character into the cell of origin index `originIdx`, replacing
  /// what it held; the owner model has already listed it.
  static void AddBlock(Block::BlockController* controller, int originIdx);
  /// (row + 1) * width + (column + 1) for the origin index's row and column.
  static int GetStateIdxByOriginIdx(int originIdx);
  /// True only when the cell directly below `controller` holds a wall. Takes any block so that
  /// a character passes its PlayerController without this header knowing that class.
  static bool IsGround(const Block::BlockController* controller);

  /// One request of the pad, which this manager takes only while no move plays out. A move:
  /// every character steps one cell, then, 0.24 s later, the gravity pass; the buttons are
  /// refreshed and the clear test runs when everything has landed (the pad's gate sets
  /// IsProcessing; the end of the gravity pass clears it). A
  /// clone or a switch acts at once and ends with the same refresh and clear test.
  void Apply(Rules::Action action);
  /// Takes the last action of this attempt back (with none left, the last retry: the attempt it
  /// gave up returns with its history): the board before it returns, characters slide to their
  /// cells, a clone it made shrinks away, one it lost comes back, and "undo" plays. A move or an
  /// undo slide under way ends at once first. Refused (false, nothing happens) outside Play,
  /// while the move that clears the stage plays out, after the clear, and when there is nothing
  /// to undo. The pad's queue calls it when an undo's turn comes.
  bool Undo();

  // Read-only views of the class-wide state, for the scene's tests and the trace dump.
  static const StageData* CurrentStageData();
  static std::int32_t CurrentStageId();
  static Engine::Vector2Int StateSize();
  /// The board as the characters stand now (mid-move: the phase being played); null before a
  /// stage has been loaded.
  static const Rules::Board* Board();
  /// The character in state index `idx`, else the object of its ground, or null for an empty
  /// (or destroyed) cell.
  static Block::BlockController* BlockAt(int idx);
  /// The object of the ground in state index `idx` (a wall, a one-way cell), or null.
  static Block::BlockController* TerrainAt(int idx);
  /// The state index holding `controller`, or -1.
  static int IndexOf(const Block::BlockController* controller);
  static Block::GoalController* GoalAt(int originIdx);

 protected:
  void OnCreated() override;

 private:
  static constexpr float MUSIC_FADE_IN = 2.0f;

  void CreateStage(int stageId);
  /// The world of `stageId` in the catalogue (0 without one).
  int WorldOf(int stageId) const;
  /// The world's track, or the first world's rotation.
  void PlayWorldMusic(int stageId);
  /// The world's tints on the ground about to be built and on the sky.
  void ApplyWorldLook(int stageId);
  /// The moment of `phase`: the board as it stands after it, then its events in order.
  void PlayPhase(const Rules::Phase& phase);
  void PlayEvents(const std::vector<Rules::Event>& events);
  void PlayClone(const Rules::Event& event);
  void SaveClear();
  /// After every action and undo: whether the board at rest can still be cleared. Off the frame
  /// when the search is long; until it answers, and when it gives up, no dead end is claimed.
  void RefreshDeadEnd();
  void HideStage();
  /// The PlayerController of owner-list entry `entry`, or null.
  static Player::PlayerController* Character(int entry);

  /// Arms the next step of the move under way `delay` seconds from now.
  void ContinueMove(float delay, std::function<void()> rest);
  /// Ends the move or the undo slide under way at once; false (nothing changed) while the move
  /// that clears the stage plays out.
  bool FinishInProgress();
  /// The moves and whether undo can step back, as the HUD shows them.
  static void ShowHistory();

  StageCreator* creator = nullptr;
  /// The rest of the move under way and its timer; empty between moves.
  std::function<void()> moveRest;
  Engine::TimerHandle moveTimer;
  Engine::TimerHandle undoTimer;
  /// Set by a retry until the stage it reloads is built.
  bool isRetrying = false;
  /// The stage id the screen was last asked to load: a new one starts the music afresh.
  std::int32_t requestedStageId = -1;
  Search::SearchRunner deadEndSearch;
  /// What the dead-end search proved of boards of this stage, by board key: a player who walks
  /// back and forth, or undoes, is answered without a search.
  std::unordered_map<std::string, bool> provenDeadEnds;
  static constexpr std::size_t MAX_PROVEN_BOARDS = 4096;
  /// Finds the stage's par while it is played, so the clear never waits for it, and tells the
  /// caption (StageViews::Par).
  Search::SearchRunner parSearch;
};

}  // namespace Game::Stage
