/*
 * Restarts this program as a saving child, kills it after a random wait, then compares the lines
 * the child piped out with the file it left behind. One counter runs through all the rounds: the
 * child goes on from the stored value, and the parent takes the value it read back as the next
 * round's starting point. The child saves before it announces, and the parent reads the file only
 * once the child is gone; the final comparison rests on both orders.
 */
#include "tools/soak/KillTest.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceFormat.h"
#include "engine/prefs/PreferenceStore.h"

namespace Soak {

namespace {

constexpr const char* COUNTER_KEY = "HIGH_SCORE";

// The stored counter, or -1 with `problem` set when the file does not read back whole.
long ReadStore(const std::filesystem::path& file, std::string& problem) {
  std::error_code ec;
  // No file counts as 0, since a child killed before its first save leaves none.
  if (!std::filesystem::exists(file, ec)) return 0;
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  long counter = -1;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      problem = "the last line has no line break";
      return -1;
    }
    const auto line =
        Engine::PreferenceFormat::ParseLine(std::string_view(text).substr(start, end - start));
    if (line.LineKind == Engine::PreferenceFormat::ParsedLine::Kind::Bad) {
      problem = line.Error;
      return -1;
    }
    // A value of another type is passed over, so the counter then ends up reported as missing, as
    // it does for an empty file.
    if (line.Key == COUNTER_KEY && std::holds_alternative<int>(line.Value))
      counter = std::get<int>(line.Value);
    start = end + 1;
  }
  if (counter < 0) problem = std::string("no ") + COUNTER_KEY;
  return counter;
}

// With "saved 7", "saved 8" and a cut "sav" in the output the result is 8; with no complete line
// it is `previous`.
long LastAnnounced(const std::string& output, long previous) {
  long last = previous;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = output.find('\n', start);
    if (end == std::string::npos) return last;  // a line cut by the kill was never announced
    long n = 0;
    if (std::sscanf(output.c_str() + start, "saved %ld", &n) == 1) last = n;
    start = end + 1;
  }
}

}  // namespace

int KillTest::RunSaver(const std::string& dataDir) {
  Engine::Log::SetQuiet(true);
  Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  if (store.Open(dataDir)) return 1;
  long n = store.GetInt(COUNTER_KEY, 0);
  std::string cleared;
  for (;;) {
    ++n;
    store.SetInt(COUNTER_KEY, static_cast<int>(n));
    store.SetInt("STAGE_ID", static_cast<int>(n % 18 + 1));
    store.SetFloat("VOLUME", static_cast<float>(n % 11) / 10.0f);
    cleared += (cleared.empty() ? "" : ",") + std::to_string(n % 18 + 1);
    if (cleared.size() > 400) cleared.clear();
    store.SetString("CLEAR_STAGE_IDS", cleared);
    if (!store.Save()) return 1;
    const std::string line = "saved " + std::to_string(n) + "\n";
    // Written straight to the descriptor: a line held in a stdio buffer would die with the
    // process, and the parent would miss a finished save.
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
  }
}

int KillTest::Run(const char* self, long kills, std::uint64_t seed) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("stackstep-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "prefs.toml";
  std::mt19937_64 random(seed);
  long announced = 0;
  long saves = 0;
  for (long kill = 1; kill <= kills; ++kill) {
    int out[2];
    if (::pipe(out) != 0) return 1;
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::execl(self, self, "--saver", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // From before the store is open to many saves in.
    const auto wait =
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, 40000)(random));
    std::this_thread::sleep_for(wait);
    ::kill(child, SIGKILL);
    std::string output;
    char buffer[4096];
    // Ends at 0 bytes, which needs every write end closed: the parent has closed its own, and the
    // kill closes the child's.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
      if (n < 0) break;
      output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const long before = announced;
    announced = LastAnnounced(output, announced);
    saves += announced - before;

    std::string problem;
    const long stored = ReadStore(file, problem);
    // After announcing 40 the store may hold 40 or 41. With 39 a finished save was lost, and 42
    // cannot be, as the child announces 41 before it starts on 42.
    if (stored < 0 || stored < announced || stored > announced + 1 ||
        std::filesystem::exists(dir / "prefs.toml.damaged")) {
      std::fprintf(
          stderr, "stackstep-soak: kill %ld (seed %llu): store holds %ld, last announced %ld%s%s\n",
          kill, static_cast<unsigned long long>(seed), stored, announced,
          problem.empty() ? "" : ": ", problem.c_str());
      // The folder stays on disk here; only a run without a finding removes it.
      return 1;
    }
    // The next run goes on from what the disk holds, announced or not.
    announced = stored;
  }
  std::filesystem::remove_all(dir);
  std::printf(
      "stackstep-soak: %ld kills, %ld saves announced; the store always read back whole "
      "and never older than the last announced save\n",
      kills, saves);
  return 0;
}

}  // namespace Soak
