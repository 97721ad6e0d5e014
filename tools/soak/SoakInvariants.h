#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Game::Input {
class InputListener;
}

namespace Soak {

/// What must hold after every frame of random play: characters never outnumber the clones made
/// plus one; in play and at rest the grid, the owner list, the clones left and the pad agree
/// with the rules core (Game::Rules::Board); the store on disk parses whenever it changes.
class SoakInvariants {
 public:
  explicit SoakInvariants(std::filesystem::path storeFile) : storeFile(std::move(storeFile)) {}

  /// The first broken invariant, described; nullopt when all hold.
  std::optional<std::string> Check(long frameNumber);

  /// The most characters met at once and the stages seen, for the closing line.
  int MostCharacters() const { return mostCharacters; }
  /// Frames on which the scene was compared with the rules core.
  long RulesChecks() const { return rulesChecks; }

 private:
  std::optional<std::string> CheckStage();
  std::optional<std::string> CheckStore();
  std::optional<std::string> CheckAgainstRules(Game::Input::InputListener& pad);

  std::filesystem::path storeFile;
  // Three seconds at 60 frames a second: longer than any fall or fade of the game.
  static constexpr long LOST_FRAMES = 180;

  std::filesystem::file_time_type storeWritten{};
  // Frames at rest before the scene must show the board: the pad refresh lands after the move.
  static constexpr int REST_FRAMES = 3;

  long frame = 0;
  const void* gameScreen = nullptr;
  bool ownStage = false;
  int restFrames = 0;
  std::map<const void*, long> offPlay;
  int mostCharacters = 0;
  long rulesChecks = 0;
};

}  // namespace Soak
