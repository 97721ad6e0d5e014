#pragma once
// The real "Game" scene, headless, on small inline stages: presses go through the pad's on-screen
// buttons (the input bindings' pointer path), time runs in small fixed steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"
#include "game/stage/StageData.h"
#include "scenes/shared/GameSceneOptions.h"
#include "tests/common/ServiceFixture.h"

namespace Common {
class ButtonController;
}

namespace StackstepTests {

class GameSceneFixture : public ServiceFixture {
 protected:
  /// Seconds per frame of these tests.
  static constexpr float STEP = 0.01f;

  GameSceneFixture() : GameSceneFixture(PlatformMaker{}) {}
  /// On what `makePlatform` makes; a real window keeps its own time step.
  explicit GameSceneFixture(const PlatformMaker& makePlatform);
  ~GameSceneFixture() override;

  /// A stage from the text of a stage file (map rows top to bottom); fails the test when broken.
  static Game::Stage::StageData ParseStage(std::string_view toml);
  /// Four cells of floor, the start on the first and the goal over the last, one clone allowed:
  /// the stage of the tests of what stands around the board.
  static Game::Stage::StageData SmallStage();
  /// Installs a catalogue of `count` stages, all `data`, and saves `stageId` as the stage to play.
  void UseStage(const Game::Stage::StageData& data, int stageId = 4, int count = 18);
  /// Builds the "Game" scene and runs until the state is Play (at most 5 s).
  void StartGame();

  /// Pointer-down then up and click on the on-screen button bound to `action`, then `frames`
  /// frames. Fails the test when that button is not on screen.
  void Press(std::string_view action, int frames = 3);
  /// A key going down at the start of the next frame and up at the start of the one after, then
  /// `frames` more frames. The game's key and gamepad layout is bound on the first use.
  void HitKey(Engine::Key key, int frames = 3);
  void HitPad(Engine::GamepadButton button, int frames = 3);
  /// Holds `key` down for `seconds`, then lets it go.
  void HoldKey(Engine::Key key, float seconds);

  /// Runs whole frames until `seconds` have passed.
  void Run(float seconds);
  /// Runs frames until `done` holds; false when `limitSeconds` passed first.
  bool RunUntil(const std::function<bool()>& done, float limitSeconds = 5.0f);
  /// Presses a move and waits until it has completely ended.
  void Move(std::string_view action);

  /// The grid, top row first, stage columns only ("#", ".", "O" owner, "c" other character).
  static std::vector<std::string> Grid();
  /// The last `rows` rows of the grid (the stage's own rows when rows == Size.y).
  static std::vector<std::string> Bottom(int rows);
  /// The pad's buttons by action: "left", "right", "clone", "switch".
  static Common::ButtonController& PadButton(std::string_view action);
  /// "LRCS" with a letter where that pad button is enabled and "-" where it is not.
  static std::string PadEnabled();
  /// Effects started since the last call ("se" trace lines), the buttons' own press and click
  /// sounds left out unless `withButtons`.
  std::vector<std::string> TakeSounds(bool withButtons = false);
  /// Game time in seconds.
  double Now();

  /// What the command line would choose, with the source tree's assets. The "Game" scene reads
  /// it each time it is built: a test sets it before it starts the game.
  Scenes::GameSceneOptions options;

 private:
  void BindKeysOnce();

  std::size_t soundsSeen = 0;
  bool keysBound = false;
  std::vector<Engine::Key> keysToPress;
  std::vector<Engine::GamepadButton> padsToPress;
};

}  // namespace StackstepTests
