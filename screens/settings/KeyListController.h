#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/text/MessageCatalogue.h"

namespace Engine {
class SceneObject;
class UiButton;
class UiText;
}  // namespace Engine
namespace Common {
class MenuFocus;
}

namespace Settings {

/// The key list: one row for each action a player may bind, showing its keys. A press on a row
/// waits for the next key, which becomes the action's key unless another action has it (then the
/// message line says which, and nothing changes); the close button (Escape, Backspace) stops the
/// waiting first and shuts the list at its next press. Reset brings every default back. While it
/// waits, the list's focus and its other buttons stand still, so the key pressed reaches nothing
/// else.
class KeyListController : public Engine::Component {
 public:
  struct Row {
    std::string action;
    Engine::Ref<Engine::UiText> keys;
    Engine::Ref<Engine::SceneObject> button;
  };

  // Scene data (never reassigned).
  std::vector<Row> rows;
  Engine::Ref<Engine::UiText> message;
  Engine::Ref<Common::MenuFocus> focus;
  /// The buttons that a waiting list holds still (reset).
  std::vector<Engine::Ref<Engine::UiButton>> others;

  /// A row's press: waits for a key for `action`.
  void Pick(const std::string& action);
  /// The reset button.
  void OnResetButton();
  /// The close button: stops the waiting, or hides the list.
  void OnCloseButton();
  /// The action waiting for a key, or empty.
  const std::string& Waiting() const { return waiting; }

 protected:
  void OnEnabled() override;
  void Update(float deltaTime) override;

 private:
  void ShowKeys();
  void StopWaiting();
  /// Shows message `key`; the message keeps its key and arguments, so it follows the language.
  void Say(std::string key, Engine::MessageArgs args = {});

  std::string waiting;
};

}  // namespace Settings
