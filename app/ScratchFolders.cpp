#include "app/ScratchFolders.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <system_error>

namespace App {

namespace {

constexpr std::string_view PREFIX = "stackstep-stage-";
// What mkdtemp puts in place of the XXXXXX.
constexpr std::size_t SUFFIX_LENGTH = 6;

// The owner's pid of a scratch folder's name, or 0 when the name is not one.
pid_t OwnerOf(std::string_view name) {
  if (!name.starts_with(PREFIX)) return 0;
  name.remove_prefix(PREFIX.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || name.size() - dash - 1 != SUFFIX_LENGTH) return 0;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
  if (error != std::errc() || end != name.data() + dash || pid <= 0) return 0;
  return pid;
}

}  // namespace

std::string ScratchFolders::Pattern(pid_t owner) {
  return std::string(PREFIX) + std::to_string(owner) + "-" + std::string(SUFFIX_LENGTH, 'X');
}

int ScratchFolders::RemoveAbandoned(const std::filesystem::path& tempDir) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(tempDir, ec)) {
    const pid_t owner = OwnerOf(entry.path().filename().string());
    if (owner == 0 || owner == ::getpid()) continue;
    // kill(pid, 0) fails with EPERM for a game of another user that runs: only ESRCH is gone.
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid())
      continue;
    // remove_all removes links inside, never what they point to.
    std::error_code ignored;
    if (std::filesystem::remove_all(entry.path(), ignored) > 0) ++removed;
  }
  return removed;
}

}  // namespace App
