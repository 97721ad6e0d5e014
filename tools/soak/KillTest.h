#pragma once
#include <cstdint>
#include <string>

namespace Soak {

/// A game that saves as fast as it can, killed with SIGKILL at random moments: after every kill
/// the store must parse, keep no damaged copy, and be no older than the last save the game
/// announced (it may be one newer: saved, killed before the announcement).
class KillTest {
 public:
  /// The parent: `kills` runs of `self --saver`, each killed after a random wait from `seed`.
  /// Prints one closing line; 0 when every store held, 1 otherwise.
  static int Run(const char* self, long kills, std::uint64_t seed);
  /// The child: opens the store in `dataDir`, then sets and saves in a loop, writing
  /// "saved N" to standard output after each save N reached the disk. Never returns on its own.
  static int RunSaver(const std::string& dataDir);
};

}  // namespace Soak
