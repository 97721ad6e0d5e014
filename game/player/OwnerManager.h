#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "game/input/Direction.h"

namespace Engine {
class SceneObject;
}
namespace Game::Stage {
class StageManager;
struct StageData;
}  // namespace Game::Stage

namespace Game::Player::Owner {

class OwnerController;

/// The characters of the stage in the order they came into being, the current owner among them,
/// the clones still allowed and the processing flag; all class-wide, reset by each stage
/// initialization. Turns the pad's requests into stage operations: a move of every character, a
/// clone above the owner, a switch to the next live character. Requests are dropped while a move
/// is processing. One per game screen.
class OwnerManager : public Engine::Component {
 public:
  /// Scene data: the stage (outlives this component).
  Stage::StageManager* stageManager = nullptr;

  /// True from an accepted move until the fall step that ends it; move, clone and switch
  /// requests are dropped meanwhile. Cleared by stage initialization and by the end of a move.
  static inline bool IsProcessing = false;
  /// Clones still allowed in the stage; 0 after a clear.
  static Engine::Observable<std::int32_t>& LeftCloneNum();

  /// `player` is the stage's starting character: it becomes the only entry and the owner.
  void Initialize(Engine::SceneObject& player);
  /// The current owner, or null when it fell out and nobody was left to take over.
  static OwnerController* GetCurrentOwner();
  /// A character fell out through the bottom: its entry empties; if it was the owner, the next
  /// live character takes over.
  void RemovePlayer(OwnerController* controller);
  /// At least one listed character still exists.
  static bool IsAnyPlayer();

  /// Read-only views for the trace dump and tests.
  static std::int32_t CurrentOwnerIdx() { return currentOwnerIdx; }
  /// Null (or dead) entries are characters that fell out.
  static const std::vector<Engine::Ref<OwnerController>>& OwnerControllers() {
    return ownerControllers;
  }

  /// The state of a fresh process: no characters, index 0, not processing, LeftCloneNum 0 (a new
  /// observable without subscribers).
  static void ResetForTests();

 protected:
  void OnCreated() override;

 private:
  void OnStageInitialize(const Stage::StageData* stageData);
  void OnMoveRequest(Input::Direction direction);
  void OnCloneRequest();
  void SwitchOwner();
  static bool IsLive(const Engine::Ref<OwnerController>& entry);

  std::int32_t cloneLimit = 0;
  Input::Direction dir = Input::Direction::Neutral;

  static inline std::vector<Engine::Ref<OwnerController>> ownerControllers;
  static inline std::int32_t currentOwnerIdx = 0;
  static inline std::unique_ptr<Engine::Observable<std::int32_t>> leftCloneNum;
};

}  // namespace Game::Player::Owner
