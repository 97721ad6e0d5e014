#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Soak {

/// What must hold after every frame of random play, checked against what the game exposes: the
/// stage grid, the owner list, the pad, the clone count and the store on disk.
class SoakInvariants {
 public:
  explicit SoakInvariants(std::filesystem::path storeFile) : storeFile(std::move(storeFile)) {}

  /// The first broken invariant, described; nullopt when all hold.
  std::optional<std::string> Check(long frameNumber);

  /// The most characters met at once and the stages seen, for the closing line.
  int MostCharacters() const { return mostCharacters; }

 private:
  std::optional<std::string> CheckStage();
  std::optional<std::string> CheckStore();

  std::filesystem::path storeFile;
  // Three seconds at 60 frames a second: longer than any fall or fade of the game.
  static constexpr long LOST_FRAMES = 180;

  std::filesystem::file_time_type storeWritten{};
  long frame = 0;
  std::map<const void*, long> offPlay;
  int mostCharacters = 0;
};

}  // namespace Soak
