/*
 * Gives each test a folder of its own, starts the built game from it through the shell, and reads
 * back what the game left. SetUp has to come before Command and Run, since both build paths under
 * `dir`. Each Run overwrites stderr.txt, so Stderr speaks for the latest run only.
 */
#include "tests/app/RealBinaryFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/game/stage/InlineStage.h"

namespace StackstepTests {

namespace fs = std::filesystem;

std::string RealBinaryFixture::TwoStepDraft() {
  return InlineStage::Text("S.G\n###\n", 0);
}

void RealBinaryFixture::SetUp() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The suite's and the test's names keep parallel runs of the suites out of each other's way.
  std::string name = std::string("stackstep-") + test->test_suite_name() + "-" +
                     std::to_string(::getpid()) + "-" + test->name();
  // Names of parameterised tests contain slashes, which would otherwise turn the one folder into
  // nested ones.
  for (char& c : name)
    if (c == '/') c = '-';
  dir = fs::temp_directory_path() / name;
  fs::remove_all(dir);
  fs::create_directories(dir / "tmp");
}

void RealBinaryFixture::TearDown() {
  fs::remove_all(dir);
}

std::string RealBinaryFixture::ReadFile(const fs::path& path) {
  // A file that cannot be opened reads as an empty string, so callers can poll for a store that is
  // not there yet.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void RealBinaryFixture::Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string RealBinaryFixture::Command(const std::string& environment,
                                       const std::string& arguments) const {
  return "env " + (environment.empty() ? "" : environment + " ") +
         "TMPDIR=" + (dir / "tmp").string() + " " + STACKSTEP_BINARY_DIR + "/stackstep " +
         arguments;
}

int RealBinaryFixture::Run(const std::string& command) const {
  const int status =
      std::system((command + " >/dev/null 2>" + (dir / "stderr.txt").string()).c_str());
  // The value from system is a wait status, not the exit code: an exit with 3 has to be unpacked
  // before a test can compare it with 3.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string RealBinaryFixture::Stderr() const {
  return ReadFile(dir / "stderr.txt");
}

}  // namespace StackstepTests
