/*
 * Holds preferences in memory as typed values by key and mirrors them to one file in a data
 * directory. Opening checks that the directory can be written, asks for a lock and loads the file
 * line by line. Setters change only memory and mark it unsaved; saving writes all values to a
 * temporary file and renames it over the old one. When another process holds the lock, the values
 * can be read but are not saved. The text read at opening is kept, so that a damaged file can be
 * copied aside before a save replaces it.
 */
#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/assets/FileReader.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PreferenceFormat.h"

namespace Engine {

namespace {

constexpr const char* FILE_NAME = "prefs.toml";
constexpr const char* DAMAGED_SUFFIX = ".damaged";
// The lock needs a file of its own: a save replaces prefs.toml by a rename, and a lock on the old
// file would say nothing about the new one.
constexpr const char* LOCK_NAME = "prefs.lock";
// A temporary is "<target>.tmp-<pid>-<n>"; older games used "<target>.tmp" alone.
constexpr std::string_view TEMP_MARK = ".tmp";
// How many new names a write tries when the ones it picks are already taken.
constexpr int TEMP_ATTEMPTS = 64;

// Reads errno at the moment of the call, so no other system call may come between the failure and
// this.
std::string ErrnoText() {
  return std::strerror(errno);
}

// Said on screen after "Progress could not be saved: ", so a few plain words.
std::string FailureWords(int error) {
  switch (error) {
    case ENOSPC:
      return "disk full";
    case EDQUOT:
      return "disk quota reached";
    case EROFS:
      return "the disk is read-only";
    case EACCES:
    case EPERM:
      return "no permission to write";
    default:
      return std::strerror(error);
  }
}

constexpr std::string_view PROBE_PREFIX = ".prefs-probe-";

// lstat looks at the link itself, so a link whose target is missing counts too.
bool IsLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A game killed between creating and removing its probe leaves it behind; the probe of a game
// that still runs (a second window on the same store) stays.
void RemoveStaleProbes(const std::string& directory) {
  std::error_code ec;
  // With ec, a directory that cannot be opened gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(PROBE_PREFIX)) continue;
    const std::string_view digits = std::string_view(name).substr(PROBE_PREFIX.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // The number must be above zero, because kill takes zero and negative numbers as process
    // groups.
    const bool wellFormed = error == std::errc() && end == digits.data() + digits.size() && pid > 0;
    // Signal 0 sends nothing and only asks whether the process exists. A probe with this process's
    // own number is a leftover as well, since Open creates its probe after this clean-up.
    if (wellFormed && pid != ::getpid() && ::kill(pid, 0) == 0) continue;
    ::unlink(entry.path().c_str());
  }
}

// Only the lock's holder writes, so a temporary it finds was left by a game that died mid-write
// (or planted: unlinking a link never touches its target).
void RemoveStaleTemporaries(const std::string& directory) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    const std::string name = entry.path().filename().string();
    // The prefix covers both prefs.toml.tmp and prefs.toml.tmp-412-0. The store and its damaged
    // copy do not match, as neither name has the mark right after the target.
    for (const std::string& target :
         {std::string(FILE_NAME), std::string(FILE_NAME) + DAMAGED_SUFFIX})
      if (name.starts_with(target + std::string(TEMP_MARK))) ::unlink(entry.path().c_str());
  }
}

}  // namespace

PreferenceStore& PreferenceStore::I() {
  static PreferenceStore store;
  return store;
}

// Gives an empty text when neither variable is usable; Open answers that with a message naming
// both.
std::string PreferenceStore::DefaultDataDir() {
  // Relative XDG paths are to be ignored, as the base-directory rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/stackstep";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/stackstep";
  return {};
}

// Closing the descriptor also releases the lock, so another game can take the directory from here
// on. The loaded values stay in memory; only the tie to the directory ends.
void PreferenceStore::Unbind() {
  if (lockFd >= 0) ::close(lockFd);
  lockFd = -1;
  heldByAnother = false;
  dataDir.clear();
  filePath.clear();
}

// Returns nothing on success and a message on refusal. Earlier state is dropped first, so changes
// not saved before a second Open are lost, and a refusal leaves the store empty and unbound. A
// lock held by another game is no refusal: the file is still loaded, for reading.
std::optional<std::string> PreferenceStore::Open(const std::string& directory) {
  namespace fs = std::filesystem;
  values.clear();
  unsaved = false;
  // The old lock must go before a new one is asked for: flock treats two separately opened
  // descriptors as rivals even within one process, so reopening the same directory would find it
  // taken.
  Unbind();
  openedText.clear();
  damagedCopyKept = false;
  saveFailure.reset();
  if (directory.empty()) return "no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir";

  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) return "cannot create data directory " + directory + ": " + ec.message();
  if (!fs::is_directory(directory, ec))
    return "data directory " + directory + " is not a directory";

  RemoveStaleProbes(directory);
  // Find out now, not at the first clear, whether progress can be kept at all.
  const std::string probe =
      directory + "/" + std::string(PROBE_PREFIX) + std::to_string(::getpid());
  // O_NOFOLLOW makes the open fail on a link under the probe's name, so O_TRUNC cannot empty the
  // file it points to.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return "data directory " + directory + " is not writable: " + ErrnoText();
  ::close(fd);
  ::unlink(probe.c_str());

#ifndef __EMSCRIPTEN__
  // A browser tab has its own store; on the desktop two games on one folder would each save
  // their own view of it and lose the other's clears.
  const std::string lockPath = directory + "/" + LOCK_NAME;
  const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock < 0) return "cannot lock data directory " + directory + ": " + ErrnoText();
  // LOCK_NB answers at once instead of waiting for the other game to end. The kernel drops the
  // lock with its process, so a lock file left on disk does not block the next start.
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) {
      // Taken before close, which may change errno.
      const std::string reason = ErrnoText();
      ::close(lock);
      return "cannot lock data directory " + directory + ": " + reason;
    }
    // Save and KeepDamagedCopy look at this flag and write nothing while it is set.
    heldByAnother = true;
    ::close(lock);
  } else {
    lockFd = lock;
    // Done only with the lock held; without it, a temporary could belong to a save another game is
    // making right now.
    RemoveStaleTemporaries(directory);
  }
#endif

  const std::string path = directory + "/" + FILE_NAME;
  // Refusals from here on go through Unbind, or the directory would stay locked for a store that
  // did not open.
  auto refuse = [&](std::string message) -> std::optional<std::string> {
    Unbind();
    return message;
  };
  // Read through, a link would load whatever file it names and copy it into the damaged copy;
  // the game keeps progress only in a file of its own.
  if (IsLink(path))
    return refuse("preference store " + path +
                  " is a symbolic link; the game keeps progress only in a file of its own");
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec))
    return refuse("preference store " + path + " is not a regular file");
  // Set before loading, because LoadText names the file in its log line and KeepDamagedCopy builds
  // its path from it.
  dataDir = directory;
  filePath = path;
  // A missing file is the normal first start: the store is bound and empty.
  if (!fs::exists(path, ec)) return std::nullopt;

  std::string contents;
  std::string reason;
  // A file that cannot be read is refused rather than taken as empty, since the next save would
  // then replace it.
  if (!FileReader::Read(path, contents, reason, FileReader::MAX_TEXT_BYTES, false))
    return refuse("cannot read preference store " + path + ": " + reason);
  // Kept exactly as read, because the damaged copy must hold the bad lines too, not just what
  // could be parsed.
  openedText = std::move(contents);
  LoadText(openedText);
  return std::nullopt;
}

// Bad lines are counted and summed up in one message that quotes only the first, so a badly
// damaged file does not flood the log.
void PreferenceStore::LoadText(const std::string& text) {
  int badLines = 0;
  std::size_t firstBadLine = 0;
  std::string firstError;
  std::size_t lineNumber = 0;
  // The bound includes the size, so a text ending in a line break has one last empty line, which
  // is Blank. For the six characters of "a = 1" and its line break, start is 0, then 6, then 7,
  // which ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    ++lineNumber;
    auto line = PreferenceFormat::ParseLine(std::string_view(text).substr(start, end - start));
    // The first of two equal keys wins; the later line counts as damage.
    if (line.LineKind == PreferenceFormat::ParsedLine::Kind::Entry && values.contains(line.Key)) {
      line.LineKind = PreferenceFormat::ParsedLine::Kind::Bad;
      line.Error = "key " + line.Key + " given twice";
    }
    if (line.LineKind == PreferenceFormat::ParsedLine::Kind::Entry) {
      values.emplace(std::move(line.Key), std::move(line.Value));
    } else if (line.LineKind == PreferenceFormat::ParsedLine::Kind::Bad) {
      if (badLines++ == 0) {
        firstBadLine = lineNumber;
        firstError = line.Error;
      }
    }
    start = end + 1;
  }
  if (badLines == 0) return;

  // Copied right away, as the next save writes only the loaded values and the bad lines would be
  // gone.
  const std::string copy = KeepDamagedCopy();
  const bool kept = !copy.empty();
  Log::Error("preference store " + filePath + " is damaged: " + std::to_string(badLines) +
             " bad line(s), the first at line " + std::to_string(firstBadLine) + " (" + firstError +
             "); loaded " + std::to_string(values.size()) + " key(s); " +
             (kept ? "kept a copy as " + copy : "could not keep a copy"));
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values.find(key) != values.end();
}

PreferenceKind PreferenceStore::KindOf(std::string_view key) const {
  const auto it = values.find(key);
  if (it == values.end()) return PreferenceKind::None;
  if (std::holds_alternative<int>(it->second)) return PreferenceKind::Int;
  if (std::holds_alternative<float>(it->second)) return PreferenceKind::Float;
  return PreferenceKind::String;
}

// A value of another type counts as missing: a key holding 3.0 gives defaultValue here, without a
// log line.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values.find(key);
  const int* v = it == values.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = values.find(key);
  const float* v = it == values.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string defaultValue) const {
  const auto it = values.find(key);
  const std::string* v = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

// A missing key is silent, while a value of the wrong type is reported; both give nothing, so the
// caller falls back to its default.
std::optional<int> PreferenceStore::ReadInt(std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  ReportUnusable(key, "an integer", it->second);
  return std::nullopt;
}

std::optional<float> PreferenceStore::ReadFloat(std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  // An integer is accepted where a float is wanted. Above 16777216 it may be rounded: 16777217
  // becomes 16777216.
  if (const int* v = std::get_if<int>(&it->second)) return static_cast<float>(*v);
  const float* v = std::get_if<float>(&it->second);
  // inf and nan can be loaded as floats but are refused here, while GetFloat returns them as they
  // are.
  if (v && std::isfinite(*v)) return *v;
  ReportUnusable(key, "a finite float", it->second);
  return std::nullopt;
}

std::optional<std::string> PreferenceStore::ReadString(std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  ReportUnusable(key, "a text", it->second);
  return std::nullopt;
}

void PreferenceStore::ReportUnusable(std::string_view key, std::string_view expected,
                                     const Value& found) {
  std::string where = filePath.empty() ? std::string("preference store") : filePath;
  // Noted before KeepDamagedCopy can set the flag, so only the report that made the copy mentions
  // it.
  const bool alreadyKept = damagedCopyKept;
  if (const std::string copy = KeepDamagedCopy(); !copy.empty() && !alreadyKept)
    where += " (kept a copy as " + copy + ")";
  Log::Error(where + ": " + PreferenceFormat::EncodeEntry(key, found) + " is not " +
             std::string(expected) + "; the default is used");
}

// Replaces an old value of whatever type. The store counts as unsaved even if the value is the
// same as before.
void PreferenceStore::SetInt(std::string_view key, int value) {
  values.insert_or_assign(std::string(key), Value(value));
  unsaved = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  values.insert_or_assign(std::string(key), Value(value));
  unsaved = true;
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
  values.insert_or_assign(std::string(key), Value(std::move(value)));
  unsaved = true;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = values.find(key);
  // Deleting an absent key changes nothing, so it does not cause a save.
  if (it == values.end()) return;
  values.erase(it);
  unsaved = true;
}

void PreferenceStore::DeleteAll() {
  values.clear();
  unsaved = true;
}

// Comments and blank lines are not held in memory, so they are gone from the file after the first
// save.
std::string PreferenceStore::Serialize() const {
  std::string text;
  for (const auto& [key, value] : values) text += PreferenceFormat::EncodeEntry(key, value) + '\n';
  return text;
}

// Writes the text read at Open, not the present values. An empty result means there is no copy: no
// file is bound, another game holds the lock, the loaded text was empty, or the write failed.
// After a failed write the flag stays off and the next call tries again.
std::string PreferenceStore::KeepDamagedCopy() {
  const std::string copy = filePath + DAMAGED_SUFFIX;
  if (damagedCopyKept) return copy;
  if (filePath.empty() || heldByAnother || openedText.empty()) return {};
  damagedCopyKept = WriteFileAtomically(copy, openedText);
  return damagedCopyKept ? copy : std::string();
}

// The keys the game does not know go first: they are someone else's, and the copy keeps them.
bool PreferenceStore::DropUnknownKeys() {
  // Without a list of known keys they would all count as unknown, and the whole store would be
  // dropped.
  if (knownKeys.empty()) return false;
  // Taken before the loop erases anything, so the copy holds the dropped keys as well.
  const std::string before = Serialize();
  std::size_t dropped = 0;
  for (auto it = values.begin(); it != values.end();) {
    const bool known = std::find(knownKeys.begin(), knownKeys.end(), it->first) != knownKeys.end();
    if (known) {
      ++it;
      continue;
    }
    it = values.erase(it);
    ++dropped;
  }
  if (dropped == 0) return false;
  const std::string copy = filePath + DAMAGED_SUFFIX;
  const bool kept = WriteFileAtomically(copy, before);
  if (kept) damagedCopyKept = true;
  Log::Error("preference store " + filePath + " would grow past its limit of " +
             std::to_string(FileReader::MAX_TEXT_BYTES >> 20) + " MB: dropped " +
             std::to_string(dropped) + " key(s) the game does not use; " +
             (kept ? "kept them in " + copy : "could not keep a copy"));
  return true;
}

// Writes even when nothing has changed; a caller that wants to avoid needless writes asks
// HasUnsavedChanges first. On failure the unsaved mark stays as it was, so a later call can try
// again.
bool PreferenceStore::Save() {
  if (!IsOpen() || heldByAnother) return false;
  std::string text = Serialize();
  if (text.size() > FileReader::MAX_TEXT_BYTES && DropUnknownKeys()) text = Serialize();
  std::string failure;
  bool written = false;
  // Open passes the same limit to its reader, so a larger file might not load at the next start.
  // The file on disk is left as it is.
  if (text.size() > FileReader::MAX_TEXT_BYTES) {
    failure = "progress too large";
    Log::Error("cannot save " + filePath + ": it would be larger than its limit of " +
               std::to_string(FileReader::MAX_TEXT_BYTES >> 20) + " MB");
  } else {
    written = WriteFileAtomically(filePath, text, &failure);
  }
  if (!written) {
    saveFailure = failure;
    Trace::Line("store-failed", failure);
    return false;
  }
  // The state is settled before the listener runs, so a listener that asks finds the store saved.
  saveFailure.reset();
  unsaved = false;
  Trace::Line("store");
  if (savedListener) savedListener();
  return true;
}

bool PreferenceStore::SaveOnQuit() {
  if (!IsOpen()) return false;
  // With the lock held elsewhere there was nothing this process could save, so quitting counts as
  // fine.
  return heldByAnother || Save();
}

bool PreferenceStore::WriteDataFile(const std::string& relativePath, std::string_view contents) {
  if (!IsOpen()) return false;
  // relativePath must really be relative: joining with an absolute path would discard dataDir.
  const std::filesystem::path path = std::filesystem::path(dataDir) / relativePath;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    Log::Error("cannot save " + path.string() + ": cannot make its folder: " + error.message());
    return false;
  }
  if (!WriteFileAtomically(path.string(), contents, nullptr)) return false;
  if (savedListener) savedListener();
  return true;
}

// Writes a temporary beside the target, flushes it and renames it over the target, so the path
// names either the old contents or the complete new ones. It lies in the same directory because a
// rename cannot cross file systems.
bool PreferenceStore::WriteFileAtomically(const std::string& path, std::string_view contents,
                                          std::string* failure) {
  // Created exclusively and never through a link, so nothing planted under the name can be
  // truncated; the name is new for every write, so two writers never share one.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < TEMP_ATTEMPTS && fd < 0; ++attempt) {
    temp = path + std::string(TEMP_MARK) + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(tempCounter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a taken name is worth another try; the counter gives a new one each time. Other errors
    // would just repeat.
    if (fd < 0 && errno != EEXIST) break;
  }
  auto fail = [&](const std::string& step, int openFd, bool created) {
    // Saved first, since close and unlink may change errno before it is put into words.
    const int error = errno;
    if (openFd >= 0) ::close(openFd);
    if (created) ::unlink(temp.c_str());
    if (failure) *failure = FailureWords(error);
    Log::Error("cannot save " + path + ": " + step + ": " + std::strerror(error));
    return false;
  };
  if (fd < 0) return fail("cannot create " + temp, -1, false);

  std::size_t written = 0;
  while (written < contents.size()) {
    std::size_t chunk = contents.size() - written;
    // For tests, imitates a disk that fills up. With a limit of 10 and 25 bytes to write, the
    // first chunk is cut to 10 and the write fails once 10 bytes are out; contents of at most 10
    // bytes still succeed.
    if (failWritesAfter) {
      if (written >= *failWritesAfter) {
        errno = ENOSPC;
        return fail("write", fd, true);
      }
      chunk = std::min(chunk, *failWritesAfter - written);
    }
    const ssize_t n = ::write(fd, contents.data() + written, chunk);
    if (n < 0) {
      // Interrupted by a signal before anything was written, so the same chunk is tried again.
      if (errno == EINTR) continue;
      return fail("write", fd, true);
    }
    // write may take fewer bytes than it was given; the loop goes on with the rest.
    written += static_cast<std::size_t>(n);
  }
  // Must come before the rename, or a power cut could leave the new name on contents that never
  // reached the disk.
  if (::fsync(fd) != 0) return fail("fsync", fd, true);
  // Linux releases the descriptor even when close reports an error, so fail gets -1 and does not
  // close it twice.
  if (::close(fd) != 0) return fail("close", -1, true);
  // rename replaces a link at `path` itself, never what it points to.
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", -1, true);

  // The rename itself reaches the disk only with the directory.
  const std::string dir = std::filesystem::path(path).parent_path().string();
  const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A directory that cannot be opened or flushed is not a failure, as the new file is already in
  // place.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// Puts the shared instance back to unbound and empty between tests, releasing its lock.
// tempCounter runs on, so names of temporaries are not reused.
void PreferenceStore::ResetForTests() {
  PreferenceStore& store = I();
  store.values.clear();
  store.unsaved = false;
  store.Unbind();
  store.failWritesAfter.reset();
  store.saveFailure.reset();
  store.knownKeys.clear();
  store.openedText.clear();
  store.damagedCopyKept = false;
  store.savedListener = nullptr;
}

// The limit applies to each file written, counted from its first byte; nullopt turns it off.
void PreferenceStore::FailWritesAfterForTests(std::optional<std::size_t> bytes) {
  I().failWritesAfter = bytes;
}

}  // namespace Engine
