#pragma once
// The real "Title" and "Select" scenes (and the "Game" scene they lead to), headless, on a small
// inline catalogue: presses go through the on-screen buttons by their actions, time runs in the
// game scene fixture's small fixed steps.
#include <string>
#include <string_view>

#include "tests/game/stage/InlineStage.h"
#include "tests/scenes/game/GameSceneFixture.h"

namespace StackstepTests {

class MenuSceneFixture : public GameSceneFixture {
 protected:
  /// A one-move stage: every catalogue entry of these tests is this stage.
  inline static const std::string SMALL_STAGE = InlineStage::WithClones(1, R"(
S.G
###
)");

  MenuSceneFixture() : MenuSceneFixture(PlatformMaker{}) {}
  /// On what `makePlatform` makes (a real window).
  explicit MenuSceneFixture(const PlatformMaker& makePlatform);

  /// Installs a catalogue of `count` copies of SMALL_STAGE and stores `stageId` as the stage to
  /// resume and `clearStageIds` as the cleared list, before any scene reads the store.
  void UseCatalogue(int count, int stageId = 1, const std::string& clearStageIds = "");
  /// Builds scene `name` as the first screen and runs one frame, so that it has started.
  void Open(const char* name);
  std::string ActiveScene();
  /// Runs frames until scene `name` is active; false when `limitSeconds` passed first.
  bool RunUntilScene(std::string_view name, float limitSeconds = 3.0f);
  /// Whether a press of `action` reaches a button on screen now.
  static bool OnScreen(std::string_view action);
};

}  // namespace StackstepTests
