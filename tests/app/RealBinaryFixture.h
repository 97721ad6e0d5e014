#pragma once
// The real binary, run as a player, a packager or a stage author would run it: each test has a
// scratch folder of its own (the game's TMPDIR among it), and what the game says on standard error
// is kept there for the test to read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace StackstepTests {

class RealBinaryFixture : public ::testing::Test {
 protected:
  /// A stage draft that two steps right clear.
  static std::string TwoStepDraft();
  /// From the start of the game screen: the two steps, and the clear. The game is left running.
  static constexpr const char* CLEAR_IT =
      "expect-scene Game\nwait 1.5\npress right\nwait 0.5\n"
      "press right\nwait 0.5\nexpect-state Clear\n";

  void SetUp() override;
  void TearDown() override;

  static std::string ReadFile(const std::filesystem::path& path);
  /// Writes `text` to `path`, making the folders on the way.
  static void Write(const std::filesystem::path& path, const std::string& text);
  /// The command line of the binary with `arguments`, `environment` (env's NAME=VALUE and -u NAME)
  /// before it and its TMPDIR in the scratch folder.
  std::string Command(const std::string& environment, const std::string& arguments) const;
  /// Runs `command` in the shell, its standard output dropped and its standard error kept for
  /// Stderr(); its exit status, -1 when it did not exit.
  int Run(const std::string& command) const;
  std::string Stderr() const;

  /// The test's scratch folder, made empty for it and removed after it.
  std::filesystem::path dir;
};

}  // namespace StackstepTests
