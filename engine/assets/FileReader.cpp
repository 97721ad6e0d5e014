/*
 * Reads a file into a string, checking its kind and size before opening it and its size again
 * while reading. Failures come back as false with a phrase in `reason`, and `out` is then empty.
 */
#include "engine/assets/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Engine {

namespace {

// Whole megabytes, rounded down: 4194304 gives "4 MB", while a limit of 1000 gives "1000 bytes".
std::string TooLarge(std::size_t limit) {
  const std::size_t mb = std::size_t{1} << 20;
  return "is larger than its limit of " +
         (limit >= mb ? std::to_string(limit / mb) + " MB" : std::to_string(limit) + " bytes");
}

}  // namespace

bool FileReader::Read(const std::filesystem::path& path, std::string& out, std::string& reason,
                      std::size_t maxBytes, bool followLinks) {
  out.clear();
  struct stat info {};
  // `lstat` describes the link itself and `stat` what it points to, so the symbolic link test
  // below can match only when links are not followed.
  const int statResult = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  if (statResult != 0) {
    reason = "cannot read the file";
    return false;
  }
  if (S_ISLNK(info.st_mode)) {
    reason = "is a symbolic link";
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    reason = "cannot read a directory";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = "is not a regular file";
    return false;
  }
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    reason = TooLarge(maxBytes);
    return false;
  }
  // O_NONBLOCK: a regular file swapped for a FIFO after the check must not hang the game.
  const int fd =
      ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    reason = "cannot read the file";
    return false;
  }
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal that interrupts the read is no failure; the same read is tried again and the
      // bytes gathered so far stay.
      if (errno == EINTR) continue;
      reason = "cannot read the file";
      ::close(fd);
      out.clear();
      return false;
    }
    // A file that grows while it is read is held to the same limit.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      reason = TooLarge(maxBytes);
      ::close(fd);
      out.clear();
      return false;
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace Engine
