#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
class UiText;
}  // namespace Engine

namespace Common::Save {

/// Says on every screen, for as long as it holds, that progress is not reaching the disk: another
/// game holds the data folder, or the last save failed (until a later one succeeds). Its object
/// survives scene changes; the first one created registers as I(), a copy destroys its own
/// object. Traces `notice <text>` when the text changes (`notice` alone when it goes).
class StoreNotice : public Engine::Component {
 public:
  /// The registered instance, or null.
  static StoreNotice* I();
  /// What the store's state asks to be said now, in the language in use; empty when all is well.
  static std::string Message();

  /// The object shown while there is something to say, and the text it says it with.
  Engine::Ref<Engine::SceneObject> panel;
  Engine::Ref<Engine::UiText> text;

  /// Forgets the registered instance.
  static void ResetForTests();

 protected:
  void OnCreated() override;
  void Update(float deltaTime) override;

 private:
  void Show(const std::string& message);

  static inline Engine::Ref<StoreNotice> instance;
  std::string shown;
};

}  // namespace Common::Save
