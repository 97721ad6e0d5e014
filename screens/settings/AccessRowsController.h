#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
class UiText;
}  // namespace Engine

namespace Settings {

/// The settings window's rows for the language, the motion setting and the interface's size, and
/// the button that opens
/// the key list. A press steps the setting on and keeps it; the buttons show the current choice
/// (the language by its own name, so a player lost in a language they cannot read still finds
/// theirs).
class AccessRowsController : public Engine::Component {
 public:
  AccessRowsController() { SetWantsUpdate(false); }

  // Scene data (never reassigned).
  Engine::Ref<Engine::UiText> languageValue;
  Engine::Ref<Engine::UiText> motionValue;
  Engine::Ref<Engine::UiText> sizeValue;
  Engine::Ref<Engine::SceneObject> keysWindow;

  /// The language button: the next language.
  void OnLanguageButton();
  /// The motion button: full motion or reduced, in turn.
  void OnMotionButton();
  /// The size button: the next size, after the largest back to 100%.
  void OnSizeButton();
  /// The keys button: opens the key list.
  void OnKeysButton();

 protected:
  void OnCreated() override;

 private:
  void ShowValues();
};

}  // namespace Settings
