#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "game/stage/GameSession.h"

namespace Engine {
class SceneObject;
}
namespace Game::Stage {
class GameSessionHolder;
struct StageData;
}  // namespace Game::Stage

namespace Game::Player::Owner {

class OwnerController;

/// The characters of the stage in the order they came into being, the current owner among them,
/// the clones still allowed and the processing flag; all in the session of the stage in play
/// (GameSession), seen through class-wide views; reset by each stage initialization. Presents what
/// the rules report about the owners: the looks, the list, the clone count, the sounds. The pad's
/// requests go to the stage manager, which gates them. One per game screen.
class OwnerManager : public Engine::Component {
 public:
  /// Scene data: where the session of the stage in play lives (outlives this component).
  Stage::GameSessionHolder* sessions = nullptr;

  /// True from an accepted move until the fall step that ends it; move, clone and switch
  /// requests are dropped meanwhile. Cleared by stage initialization and by the end of a move.
  static inline Stage::GameSession::Flag<&Stage::GameSession::IsProcessing> IsProcessing;
  /// Clones still allowed in the stage; 0 after a clear.
  static Engine::Observable<std::int32_t>& LeftCloneNum();

  /// `player` is the stage's starting character: it becomes the only entry and the owner.
  void Initialize(Engine::SceneObject& player);
  /// The current owner, or null when it fell out and nobody was left to take over.
  static OwnerController* GetCurrentOwner();
  /// At least one character is still in the stage (the board of the session in play says).
  static bool IsAnyPlayer();

  /// The rules report: entry `entry` fell out through the bottom, and its entry empties.
  void RemovePlayer(int entry);
  /// The rules report: the owner role passed to `entry` (-1: to nobody). The "switch" sound,
  /// and the looks when someone took it.
  void OnOwnerSwitched(int entry);
  /// The rules report: `clone` was made; it joins the list and the count shows the board's.
  void OnCloned(Engine::SceneObject& clone);
  /// The rules report: the clone request was refused.
  void OnCantClone();

  /// Read-only views for the trace dump and tests.
  static std::int32_t CurrentOwnerIdx();
  /// Null (or dead) entries are characters that fell out.
  static const std::vector<Engine::Ref<OwnerController>>& OwnerControllers();

 protected:
  void OnCreated() override;

 private:
  void OnStageInitialize(const Stage::StageData* stageData);
  /// The session in play, or null before the first stage is built.
  Stage::GameSession* Session() const;
};

}  // namespace Game::Player::Owner
