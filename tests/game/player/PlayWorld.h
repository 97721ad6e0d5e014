#pragma once
// A headless game screen in miniature for the pad, owner, character, skin and HUD tests: the
// services, a skin catalogue of three skins with sprite-less animation sets, the pad and the HUD on
// a canvas, and the stage objects (stage manager, builder, player factory, owner model) with tiny
// wall, goal and player templates. Stages are written inline as map rows.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/player/skin/SkinDataHolder.h"
#include "game/stage/StageDataHolder.h"
#include "tests/common/ServiceFixture.h"

namespace Common {
class ButtonController;
}
namespace Game::Input {
class InputListener;
}
namespace Game::Player {
class PlayerController;
}
namespace Game::Player::Owner {
class OwnerController;
class OwnerManager;
}  // namespace Game::Player::Owner
namespace Game::Player::Skin {
class SkinManager;
}
namespace Game::Stage {
class StageManager;
}
namespace Game::UI {
class GameUIController;
}

namespace StackstepTests {

/// A controller asset text with idle, walk on "isMove" and a one-shot clear on "clear" that ends
/// with OnEndClearAnim; `tag` names the frames so that two sets can be told apart.
std::string SkinControllerText(std::string_view tag);

class PlayWorld : public ServiceFixture {
 protected:
  PlayWorld();
  ~PlayWorld() override;

  /// Seconds per frame used by these tests (finer than the service tests').
  static constexpr float STEP = 1.0f / 60.0f;

  /// Save and audio services and the skin manager; `storedSkinId` (if >= 0) is in the store.
  void CreateServices(int storedSkinId = -1);
  /// The pad: four buttons (left, right, clone, switch) under one parent, and its listener.
  void CreatePad();
  /// The HUD: caption, retry caption, overlay, retry/settings/select buttons; needs the pad.
  void CreateHud();
  /// Stage objects for a catalogue of `stageCount` copies of the stage `rows` ('#' wall, '.'
  /// empty, 'S' start, 'G' goal, '*' start on a goal); needs the pad.
  void CreateStage(const std::vector<std::string>& rows, int cloneLimit, int stageCount = 4);
  /// Everything above, then loads `stageId` and runs the stage's appearance (1.5 s).
  void StartStage(const std::vector<std::string>& rows, int cloneLimit, int stageId = 4);

  /// The player character as the stage builder and the cloner make it.
  static Engine::Template PlayerTemplate();

  /// A game button on the canvas (image, fader, a face child), made in its own build.
  Common::ButtonController& AddButton(const std::string& name, int id,
                                      const std::string& action = "");

  /// Presses a bound action like a key or `--script press`: down, then up and click a frame later;
  /// runs `framesAfter` frames in all.
  void Press(std::string_view action, int framesAfter = 2);
  /// Runs frames of STEP until `seconds` have passed.
  void Wait(float seconds);

  /// Effects started so far (trace "se" lines), in order; ClearSounds forgets them.
  std::vector<std::string> Sounds() const;
  void ClearSounds();

  Game::Player::PlayerController* Character(int index) const;
  Game::Player::Owner::OwnerController* Owner(int index) const;
  /// "O" owner, "c" other character, "-" fallen out, one letter per owner-list entry.
  std::string OwnerLetters() const;

  Game::Player::Skin::SkinDataHolder skins;
  Game::Stage::StageDataHolder stages;
  Engine::Ref<Game::Player::Skin::SkinManager> skinManager;
  Engine::Ref<Game::Input::InputListener> listener;
  std::array<Engine::Ref<Common::ButtonController>, 4> pad{};
  Engine::Ref<Engine::SceneObject> padParent;
  Engine::Ref<Game::UI::GameUIController> hud;
  Engine::Ref<Common::ButtonController> retryButton;
  Engine::Ref<Common::ButtonController> settingsButton;
  Engine::Ref<Common::ButtonController> selectButton;
  Engine::Ref<Game::Stage::StageManager> stageManager;
  Engine::Ref<Game::Player::Owner::OwnerManager> ownerManager;

 private:
  Engine::SceneObject& Canvas();
  Engine::Ref<Engine::SceneObject> canvas;
  std::size_t soundMark = 0;
};

}  // namespace StackstepTests
