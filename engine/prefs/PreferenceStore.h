#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceFormat.h"

namespace Engine {

/// What a stored key holds.
enum class PreferenceKind { None, Int, Float, String };

/// The key-value preference store: integers, floats and texts under text keys, kept in memory and
/// forced to `prefs.toml` in the data directory by Save. The file has one `KEY = value` line a
/// key (TOML integers, floats always with a decimal point, basic strings). A damaged file never
/// stops the game: its valid lines load, a copy is kept as `prefs.toml.damaged`, one error is
/// logged. One store exists per process, reached through I(); main thread only.
///
/// One game writes a data folder at a time: Open takes an advisory lock on `prefs.lock` there,
/// and a game that finds it held plays on what the file held but never writes (HeldByAnother),
/// so that it cannot overwrite the first game's newer progress with its older view. Every file
/// the store writes goes through a temporary of its own in the data folder (created exclusively,
/// never through a link, mode 0600) that is synced and renamed into place.
class PreferenceStore {
 public:
  /// The process-wide store. Before Open it holds values in memory only (Save then reports false).
  static PreferenceStore& I();

  /// `$XDG_DATA_HOME/stackstep`, else `$HOME/.local/share/stackstep`; empty when neither is set.
  static std::string DefaultDataDir();

  /// Binds the store to `dataDir` (created if missing) and loads `prefs.toml` from it, replacing
  /// every value in memory. Returns an error message when the directory cannot be created,
  /// written or locked, or an existing store file cannot be read or is a symbolic link; the
  /// store is then left unbound.
  std::optional<std::string> Open(const std::string& dataDir);
  /// Whether another running game held the data folder's lock at Open: this one then never
  /// writes there (Save returns false without a word).
  bool HeldByAnother() const { return heldByAnother; }
  /// Whether Open bound the store to a file, so that Save can write.
  bool IsOpen() const { return !filePath.empty(); }
  /// The data directory Open bound the store to, empty before Open.
  const std::string& DataDir() const { return dataDir; }
  /// Writes `contents` to `relativePath` under the data directory as atomically as the store
  /// itself (its folder made when missing), then tells the saved listener, so the browser keeps
  /// it too. False, with the reason logged, when the store is not open or the write fails; an
  /// earlier file of that name is then left as it was.
  bool WriteDataFile(const std::string& relativePath, std::string_view contents);
  /// Full path of `prefs.toml`, empty before Open.
  const std::string& FilePath() const { return filePath; }

  /// Whether `key` holds a value of any kind.
  bool HasKey(std::string_view key) const;
  /// The kind `key` holds, None when absent.
  PreferenceKind KindOf(std::string_view key) const;
  /// The stored value, or `defaultValue` when the key is absent or holds another kind.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string defaultValue = {}) const;
  /// Reads saved progress back as the kind its owner keeps it in. An integer read as a float
  /// converts. A value of another kind, or a float that is nan or infinite, gives nullopt (the
  /// caller uses its default): one error names the file and the key, and the file's own text,
  /// as it was opened, is kept as the `.damaged` copy. An absent key gives nullopt quietly.
  std::optional<int> ReadInt(std::string_view key);
  std::optional<float> ReadFloat(std::string_view key);
  std::optional<std::string> ReadString(std::string_view key);
  /// Sets the key in memory (replacing a value of any kind); the file changes at Save.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string value);
  /// Removes `key` in memory; absent afterwards, gone from the file at Save.
  void DeleteKey(std::string_view key);
  /// Removes every key in memory (a full progress reset); the file empties at Save.
  void DeleteAll();

  /// Forces every value to disk atomically: a temporary file in the same directory is written,
  /// flushed, synced and renamed over `prefs.toml`. On failure it logs the reason, removes the
  /// temporary file and returns false; the previous file is left as it was, and SaveFailure says
  /// why until a later Save succeeds. Traces `store` on success, `store-failed <why>` on failure.
  /// A store that would outgrow what Open reads first loses the keys that are not known (see
  /// SetKnownKeys), kept in the `.damaged` copy with one error; one that still would is not
  /// written.
  bool Save();
  /// Why the last Save failed, in a few words for the player ("disk full"); nullopt when it
  /// succeeded or none has been tried.
  const std::optional<std::string>& SaveFailure() const { return saveFailure; }
  /// The keys the game reads. The others are kept as they are, unless keeping them would make
  /// the store larger than Open reads.
  void SetKnownKeys(std::vector<std::string> keys) { knownKeys = std::move(keys); }
  /// Keeps the file's text as Open read it in the `.damaged` copy (once per Open), for a value
  /// that its reader found damaged. Returns the copy's path, or empty when none could be kept.
  std::string KeepDamagedCopy();
  /// Whether a value was set or deleted since the last successful Save (or Open).
  bool HasUnsavedChanges() const { return unsaved; }
  /// Called after every successful Save: the browser build copies the file to lasting storage
  /// there. One listener; an empty function removes it.
  void SetSavedListener(std::function<void()> listener) { savedListener = std::move(listener); }

  /// The save of a normal quit: the app calls it once the Runtime (and so every object) is gone,
  /// so that what destroy notices set reaches the disk. Does nothing and returns false when the
  /// store is not open; does nothing and returns true when another game holds the folder.
  bool SaveOnQuit();

  /// The text of the whole store file as Save writes it.
  std::string Serialize() const;

  /// Unbinds the store and forgets every value, the saved listener and every test hook.
  static void ResetForTests();
  /// Makes file writes fail (as on a full disk) once `bytes` bytes of a file have been written;
  /// nullopt restores normal writing.
  static void FailWritesAfterForTests(std::optional<std::size_t> bytes);

 private:
  using Value = PreferenceValue;
  struct LessView {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a < b; }
  };

  void LoadText(const std::string& text);
  void ReportUnusable(std::string_view key, std::string_view expected, const Value& found);
  bool WriteFileAtomically(const std::string& path, std::string_view contents,
                           std::string* failure = nullptr);
  bool DropUnknownKeys();
  void Unbind();

  std::map<std::string, Value, LessView> values;
  std::string dataDir;
  std::string filePath;
  std::optional<std::size_t> failWritesAfter;
  // The file as Open read it, for the damaged copy of a value found unusable later.
  std::string openedText;
  bool damagedCopyKept = false;
  std::function<void()> savedListener;
  bool unsaved = false;
  int lockFd = -1;
  bool heldByAnother = false;
  unsigned tempCounter = 0;
  std::optional<std::string> saveFailure;
  std::vector<std::string> knownKeys;
};

}  // namespace Engine
