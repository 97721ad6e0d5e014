#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/rx/Observable.h"

namespace Game::Player::Skin {

struct SkinData;
struct SkinDataHolder;

/// Holds the current skin in a class-wide observable value that survives scene changes, restores
/// it from the save store when created, stores the id of every newly chosen skin (in memory; it
/// reaches the store with the next Save) and steps to the next skin for the settings window.
class SkinManager : public Engine::Component {
 public:
  SkinManager() { SetWantsUpdate(false); }

  /// Scene data: the catalogue (lives for the process).
  const SkinDataHolder* skinDataHolder = nullptr;

  /// The current skin; null until the first SkinManager is created. Subscribers get the current
  /// skin at once and every change after it.
  static const Engine::Observable<const SkinData*>& CurrentSkinData() { return Current(); }

  /// Makes the skin with the next id (wrapping to 0) current and returns it.
  const SkinData* NextReleasedSkin();

  /// A new observable holding null, without subscribers.
  static void ResetForTests();

 protected:
  void OnCreated() override;

 private:
  static Engine::Observable<const SkinData*>& Current();
  static inline std::unique_ptr<Engine::Observable<const SkinData*>> currentSkinData;
};

}  // namespace Game::Player::Skin
