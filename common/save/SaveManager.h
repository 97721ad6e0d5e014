#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Common::Save {

/// Progress and settings across runs. Typed values live in class-wide maps (shared by every
/// instance), read from the preference store once when the registered component is created and
/// written back by Save (on a clear, and when the component is disabled) and Flush. The
/// cleared-stage list is written and forced to disk on every new clear. The registered component
/// survives scene changes; a copy met in a later scene destroys its own object. Main thread only.
///
/// Every store key is one row of Keys(): its name in the file, its kind and its default; loading,
/// saving and what a damaged value costs follow from the row. Typed keys are the enumerators'
/// names ("STAGE_ID", ...); a boolean's key carries BOOL_SUFFIX and holds the integer 1 for true,
/// 0 for false. The two lists are texts of comma-separated pieces (spaces around a piece are
/// read, never written); a piece that is not valid is dropped with one error for the list, the
/// file's text kept as the store's `.damaged` copy, and every valid piece is kept.
class SaveManager : public Engine::Component {
 public:
  enum class SaveKeyInt { HIGH_SCORE = 0, STAGE_ID = 1, SKIN_ID = 2 };
  /// VOLUME is the master volume; the music and the effects each have their own under it.
  enum class SaveKeyFloat {
    VOLUME = 0,
    TIME = 1,
    BEST_TIME = 2,
    MUSIC_VOLUME = 3,
    EFFECTS_VOLUME = 4
  };
  enum class SaveKeyString { NCMB_OBJECT_ID = 0, USER_NAME = 1 };
  enum class SaveKeyBool { CAN_SKIP = 0 };

  /// How a key's value is held and written.
  enum class KeyKind { Int, Float, String, Bool, IdList, BestMoves, BestStars };
  /// A typed key's value when it is absent or damaged (the lists: empty).
  using KeyDefault = std::variant<std::int32_t, float, std::string_view, bool>;
  /// One key of the store.
  struct KeySpec {
    /// The key in the file, exactly as written.
    std::string_view Name;
    KeyKind Kind;
    /// The enumerator of its kind (SaveKeyInt, ...); 0 for the lists.
    int Slot;
    KeyDefault Default;
  };
  /// Every key the game keeps, in the order they load.
  static const std::array<KeySpec, 14>& Keys();

  static constexpr std::string_view BOOL_SUFFIX = "_BOOL";
  static constexpr std::string_view CLEAR_STAGE_IDS_KEY = "CLEAR_STAGE_IDS";
  /// The fewest moves each stage was cleared in: "1:3,4:11", stage ids in increasing order.
  static constexpr std::string_view BEST_MOVES_KEY = "BEST_MOVES";
  /// The most stars each stage was cleared with, in the same encoding: "1:3,4:2".
  static constexpr std::string_view BEST_STARS_KEY = "BEST_STARS";
  /// The most stars a clear can earn.
  static constexpr std::int32_t MAX_STARS = 3;

  SaveManager() { SetWantsUpdate(false); }

  /// The registered instance; when there is none (or it was destroyed) the first active one in
  /// the loaded scenes is registered and returned. Null when no SaveManager exists.
  static SaveManager* I();

  /// Memory only; the store changes at the next Save.
  void Set(SaveKeyInt key, std::int32_t value);
  void Set(SaveKeyFloat key, float value);
  void Set(SaveKeyString key, std::string value);
  void Set(SaveKeyBool key, bool value);

  /// The held value, else `defaultValue`.
  std::int32_t Get(SaveKeyInt key, std::int32_t defaultValue) const;
  float Get(SaveKeyFloat key, float defaultValue) const;
  std::string Get(SaveKeyString key, std::string defaultValue) const;
  bool Get(SaveKeyBool key, bool defaultValue) const;
  /// The held value, else the key's default in Keys().
  std::int32_t Get(SaveKeyInt key) const;
  float Get(SaveKeyFloat key) const;
  std::string Get(SaveKeyString key) const;
  bool Get(SaveKeyBool key) const;

  /// Writes every held typed value into the store (not the clear list; not forced to disk).
  void Save();
  /// Save, then forces the whole store to disk: a killed game (phones and browsers kill without
  /// warning) keeps what was set. Called when the settings window closes and when the window
  /// loses the focus or is hidden.
  void Flush();
  /// Set, and when the value changed, Flush SAVE_DEBOUNCE seconds later (once for a burst of
  /// changes, such as a slider drag or a run of skin presses).
  void SetAndFlushSoon(SaveKeyInt key, std::int32_t value);
  void SetAndFlushSoon(SaveKeyFloat key, float value);

  /// Seconds from the first of a burst of changes to the write that keeps them.
  static constexpr float SAVE_DEBOUNCE = 0.5f;

  /// Stage ids in the order they were first cleared.
  const std::vector<std::int32_t>& ClearStageIds() const { return clearStageIds; }
  /// Appends a newly cleared stage and forces the whole list to disk; an id already listed
  /// changes nothing.
  void AddClearStageId(std::int32_t stageId);

  /// The fewest moves each cleared stage took, by stage id; stages cleared before moves were
  /// counted have no entry.
  const std::map<std::int32_t, std::int32_t>& BestMoves() const { return bestMoves; }
  /// The best count of `stageId`, or nullopt when none is recorded.
  std::optional<std::int32_t> BestMovesOf(std::int32_t stageId) const;
  /// The most stars each stage was cleared with, by stage id (1 to MAX_STARS).
  const std::map<std::int32_t, std::int32_t>& BestStars() const { return bestStars; }
  /// The best star count of `stageId`, 0 when none is recorded.
  std::int32_t BestStarsOf(std::int32_t stageId) const;
  /// A clear of `stageId` in `moves` moves earning `stars` (0: not rated): the stage joins the
  /// cleared list if it is new there, a new best count or star count replaces the old, and
  /// whatever changed is forced to disk at once, in one write. True when the count is a new best
  /// (the first counted clear included).
  bool RecordClear(std::int32_t stageId, std::int32_t moves, std::int32_t stars = 0);

  /// The store key of each enumerator.
  static std::string_view KeyName(SaveKeyInt key);
  static std::string_view KeyName(SaveKeyFloat key);
  static std::string_view KeyName(SaveKeyString key);
  /// Without BOOL_SUFFIX.
  static std::string_view KeyName(SaveKeyBool key);

  /// Forgets the registered instance and empties the four maps.
  static void ResetForTests();

 protected:
  void OnCreated() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void Load();
  void LoadList(const KeySpec& key);
  void FlushSoon();

  static inline Engine::Ref<SaveManager> instance;
  static inline std::map<SaveKeyInt, std::int32_t> intValues;
  static inline std::map<SaveKeyFloat, float> floatValues;
  static inline std::map<SaveKeyString, std::string> stringValues;
  static inline std::map<SaveKeyBool, bool> boolValues;

  std::vector<std::int32_t> clearStageIds;
  std::map<std::int32_t, std::int32_t> bestMoves;
  std::map<std::int32_t, std::int32_t> bestStars;
  // A copy that removed itself is never enabled, so it saves on its destruction instead.
  bool isDuplicate = false;
  bool flushPending = false;
};

}  // namespace Common::Save
