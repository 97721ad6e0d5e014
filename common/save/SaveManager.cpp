/*
 * Carries settings and progress between memory and the preference store, driven by one table that
 * ties each store key to a kind, a slot and a default. OnCreated registers the instance and loads
 * every row; Set then changes memory only, until Save, Flush or the delayed flush copies the typed
 * values out. Cleared stages, best moves and best stars go another way: AddClearStageId and
 * RecordClear write them to the store and save it themselves, and Save leaves them alone. The
 * typed maps are static and outlive an instance, while those three collections belong to it.
 */
#include "common/save/SaveManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/TimerQueue.h"

namespace Common::Save {

namespace {

using Kind = SaveManager::KeyKind;

// Slots repeat between kinds (HIGH_SCORE and VOLUME are both 0), so a row is found by kind and
// slot together. The type of the default must match the kind, because the Get overloads without a
// default read it with std::get, which throws on another alternative; hence 0.0f and not 0 for a
// float.
constexpr std::array<SaveManager::KeySpec, 14> KEYS{{
    {"HIGH_SCORE", Kind::Int, static_cast<int>(SaveManager::SaveKeyInt::HIGH_SCORE), 0},
    {"STAGE_ID", Kind::Int, static_cast<int>(SaveManager::SaveKeyInt::STAGE_ID), 1},
    {"SKIN_ID", Kind::Int, static_cast<int>(SaveManager::SaveKeyInt::SKIN_ID), 0},
    {"VOLUME", Kind::Float, static_cast<int>(SaveManager::SaveKeyFloat::VOLUME), 0.4f},
    {"TIME", Kind::Float, static_cast<int>(SaveManager::SaveKeyFloat::TIME), 0.0f},
    {"BEST_TIME", Kind::Float, static_cast<int>(SaveManager::SaveKeyFloat::BEST_TIME), 0.0f},
    {"MUSIC_VOLUME", Kind::Float, static_cast<int>(SaveManager::SaveKeyFloat::MUSIC_VOLUME), 1.0f},
    {"EFFECTS_VOLUME", Kind::Float, static_cast<int>(SaveManager::SaveKeyFloat::EFFECTS_VOLUME),
     1.0f},
    {"NCMB_OBJECT_ID", Kind::String, static_cast<int>(SaveManager::SaveKeyString::NCMB_OBJECT_ID),
     std::string_view()},
    {"USER_NAME", Kind::String, static_cast<int>(SaveManager::SaveKeyString::USER_NAME),
     std::string_view()},
    {"CAN_SKIP_BOOL", Kind::Bool, static_cast<int>(SaveManager::SaveKeyBool::CAN_SKIP), false},
    {SaveManager::CLEAR_STAGE_IDS_KEY, Kind::IdList, 0, std::string_view()},
    {SaveManager::BEST_MOVES_KEY, Kind::BestMoves, 0, std::string_view()},
    {SaveManager::BEST_STARS_KEY, Kind::BestStars, 0, std::string_view()},
}};

// Exactly one row is required: with none, Row would fall back to the first row of the table, and
// with two, the later one would overwrite the earlier in Load. The enumerator counts in the
// assertion are written by hand, so a new enumerator is checked only once its count is raised.
constexpr bool EveryEnumeratorHasARow(Kind kind, int enumerators) {
  for (int slot = 0; slot < enumerators; ++slot) {
    int rows = 0;
    for (const SaveManager::KeySpec& key : KEYS) rows += key.Kind == kind && key.Slot == slot;
    if (rows != 1) return false;
  }
  return true;
}
static_assert(EveryEnumeratorHasARow(Kind::Int, 3) && EveryEnumeratorHasARow(Kind::Float, 5) &&
              EveryEnumeratorHasARow(Kind::String, 2) && EveryEnumeratorHasARow(Kind::Bool, 1));
// KeyName cuts the suffix off a boolean's name by length without looking at it, so the name has to
// end in it. Index 10 is the position of the CAN_SKIP row and moves when a row is inserted above
// it.
static_assert(KEYS[10].Name.ends_with(SaveManager::BOOL_SUFFIX));

const SaveManager::KeySpec& Row(Kind kind, int slot) {
  for (const SaveManager::KeySpec& key : KEYS)
    if (key.Kind == kind && key.Slot == slot) return key;
  return KEYS.front();  // every enumerator has a row; see the table
}

template <class E>
const SaveManager::KeySpec& Row(Kind kind, E key) {
  return Row(kind, static_cast<int>(key));
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A whole number from `least`, spaces around it allowed.
std::optional<std::int32_t> ReadId(std::string_view text, std::int32_t least) {
  text = Trim(text);
  std::int32_t value = 0;
  // from_chars stops at the first character that is no digit, so the end is compared too: "12x"
  // reads as 12 but is refused. A number beyond 32 bits comes back as an error, and "-1" reads
  // well but falls below `least`.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < least)
    return std::nullopt;
  return value;
}

// Calls `read` on every comma-separated piece; returns the first piece it refused and how many.
template <class Read>
std::pair<std::string, std::size_t> ForEachPiece(std::string_view text, Read read) {
  std::string firstBad;
  std::size_t bad = 0;
  // The loop ends after the piece that has no comma behind it, so "1,2," has three pieces, the
  // last one empty. An empty text likewise gives one empty piece, which is why LoadList returns
  // before calling this for an absent list.
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    const std::string_view piece = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // The count rises only for a refused piece, and its value before the increment picks out the
    // first.
    if (!read(piece) && bad++ == 0) firstBad = std::string(Trim(piece));
    if (comma == std::string_view::npos) return {firstBad, bad};
    start = comma + 1;
  }
}

// Serves both best moves and best stars. The map's order makes the ids ascend whatever order the
// stages were cleared in.
std::string JoinStageCounts(const std::map<std::int32_t, std::int32_t>& best) {
  std::string text;
  for (const auto& [id, moves] : best) {
    if (!text.empty()) text += ',';
    text += std::to_string(id) + ':' + std::to_string(moves);
  }
  return text;
}

std::string JoinIds(const std::vector<std::int32_t>& ids) {
  std::string text;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(ids[i]);
  }
  return text;
}

}  // namespace

SaveManager* SaveManager::I() {
  // Also true after the registered component was destroyed, so the search runs again then. A
  // component found here is registered but not loaded; OnCreated does that.
  if (!instance.alive()) {
    instance = nullptr;
    if (Engine::World::HasCurrent()) {
      for (SaveManager* candidate : Engine::World::Current().FindComponents<SaveManager>()) {
        if (candidate->IsActiveAndEnabled()) {
          instance = candidate;
          break;
        }
      }
    }
  }
  return instance.Get();
}

void SaveManager::Set(SaveKeyInt key, std::int32_t value) {
  intValues[key] = value;
}
void SaveManager::Set(SaveKeyFloat key, float value) {
  floatValues[key] = value;
}
void SaveManager::Set(SaveKeyString key, std::string value) {
  stringValues[key] = std::move(value);
}
void SaveManager::Set(SaveKeyBool key, bool value) {
  boolValues[key] = value;
}

std::int32_t SaveManager::Get(SaveKeyInt key, std::int32_t defaultValue) const {
  const auto it = intValues.find(key);
  return it == intValues.end() ? defaultValue : it->second;
}

float SaveManager::Get(SaveKeyFloat key, float defaultValue) const {
  const auto it = floatValues.find(key);
  return it == floatValues.end() ? defaultValue : it->second;
}

std::string SaveManager::Get(SaveKeyString key, std::string defaultValue) const {
  const auto it = stringValues.find(key);
  return it == stringValues.end() ? defaultValue : it->second;
}

bool SaveManager::Get(SaveKeyBool key, bool defaultValue) const {
  const auto it = boolValues.find(key);
  return it == boolValues.end() ? defaultValue : it->second;
}

const std::array<SaveManager::KeySpec, 14>& SaveManager::Keys() {
  return KEYS;
}

std::int32_t SaveManager::Get(SaveKeyInt key) const {
  return Get(key, std::get<std::int32_t>(Row(Kind::Int, key).Default));
}

float SaveManager::Get(SaveKeyFloat key) const {
  return Get(key, std::get<float>(Row(Kind::Float, key).Default));
}

std::string SaveManager::Get(SaveKeyString key) const {
  return Get(key, std::string(std::get<std::string_view>(Row(Kind::String, key).Default)));
}

bool SaveManager::Get(SaveKeyBool key) const {
  return Get(key, std::get<bool>(Row(Kind::Bool, key).Default));
}

void SaveManager::Save() {
  Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  // Only held values are written: a key that was absent or of the wrong kind at load, and not set
  // since, stays as it is in the store, and its default is not written.
  for (const auto& [key, value] : intValues) store.SetInt(KeyName(key), value);
  for (const auto& [key, value] : floatValues) store.SetFloat(KeyName(key), value);
  for (const auto& [key, value] : stringValues) store.SetString(KeyName(key), value);
  // Takes the name from the row because KeyName returns it without the suffix: true is stored as
  // "CAN_SKIP_BOOL" with 1.
  for (const auto& [key, value] : boolValues)
    store.SetInt(Row(Kind::Bool, key).Name, value ? 1 : 0);
}

void SaveManager::Flush() {
  // The maps must reach the store before it is saved, or the latest changes would miss this write.
  Save();
  Engine::PreferenceStore::I().Save();
}

void SaveManager::SetAndFlushSoon(SaveKeyInt key, std::int32_t value) {
  const auto it = intValues.find(key);
  // Compares with the held value and not the default, so choosing SKIN_ID 0 while none is held
  // still counts as a change and gets stored.
  if (it != intValues.end() && it->second == value) return;
  Set(key, value);
  FlushSoon();
}

void SaveManager::SetAndFlushSoon(SaveKeyFloat key, float value) {
  const auto it = floatValues.find(key);
  if (it != floatValues.end() && it->second == value) return;
  Set(key, value);
  FlushSoon();
}

void SaveManager::FlushSoon() {
  // Later changes do not restart the timer. Changes at 0, 0.2 and 0.4 seconds share the write at
  // 0.5, which reads the maps when it fires and so stores the last value.
  if (flushPending) return;
  flushPending = true;
  Engine::After(
      SAVE_DEBOUNCE,
      [this] {
        // Cleared so that the next change can start a new timer; left set, it would stop every
        // later delayed flush.
        flushPending = false;
        Flush();
      },
      &Object());
}

void SaveManager::AddClearStageId(std::int32_t stageId) {
  if (std::find(clearStageIds.begin(), clearStageIds.end(), stageId) != clearStageIds.end()) return;
  clearStageIds.push_back(stageId);
  Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  store.SetString(CLEAR_STAGE_IDS_KEY, JoinIds(clearStageIds));
  store.Save();
}

std::optional<std::int32_t> SaveManager::BestMovesOf(std::int32_t stageId) const {
  const auto it = bestMoves.find(stageId);
  // Zero is a valid move count in a stored list, so a missing record cannot be given as 0. Stars
  // are stored from 1 up, which leaves 0 free to mean none in BestStarsOf.
  if (it == bestMoves.end()) return std::nullopt;
  return it->second;
}

std::int32_t SaveManager::BestStarsOf(std::int32_t stageId) const {
  const auto it = bestStars.find(stageId);
  return it == bestStars.end() ? 0 : it->second;
}

// The three records are judged separately, so a slower clear with more stars still improves the
// stars. The result speaks of moves alone.
bool SaveManager::RecordClear(std::int32_t stageId, std::int32_t moves, std::int32_t stars) {
  Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  const bool isNewClear =
      std::find(clearStageIds.begin(), clearStageIds.end(), stageId) == clearStageIds.end();
  if (isNewClear) {
    clearStageIds.push_back(stageId);
    store.SetString(CLEAR_STAGE_IDS_KEY, JoinIds(clearStageIds));
  }
  const auto it = bestMoves.find(stageId);
  // Equalling the record is not a new best: with 5 held, 5 moves give false and 4 give true.
  const bool isNewBest = it == bestMoves.end() || moves < it->second;
  if (isNewBest) {
    bestMoves[stageId] = moves;
    store.SetString(BEST_MOVES_KEY, JoinStageCounts(bestMoves));
  }
  const bool isMoreStars = stars > BestStarsOf(stageId);
  if (isMoreStars) {
    // Capped because LoadList drops a star count above MAX_STARS as damage. An unrated clear does
    // not get here, since 0 is not more than the 0 of a stage without stars.
    bestStars[stageId] = std::min(stars, MAX_STARS);
    store.SetString(BEST_STARS_KEY, JoinStageCounts(bestStars));
  }
  if (isNewClear || isNewBest || isMoreStars) store.Save();
  return isNewBest;
}

// A value of the wrong kind stays out of the maps, so the default is used and no zero is
// written back in its place.
void SaveManager::Load() {
  Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  std::vector<std::string> names;
  for (const KeySpec& key : KEYS) names.emplace_back(key.Name);
  store.SetKnownKeys(std::move(names));
  // The maps are static and may hold values from an earlier instance. Emptying them keeps such a
  // value from standing in for a key the store lacks; values set but not yet saved are lost here.
  intValues.clear();
  floatValues.clear();
  stringValues.clear();
  boolValues.clear();
  for (const KeySpec& key : KEYS) {
    switch (key.Kind) {
      case Kind::Int:
        if (auto value = store.ReadInt(key.Name)) intValues[SaveKeyInt(key.Slot)] = *value;
        break;
      case Kind::Float:
        if (auto value = store.ReadFloat(key.Name)) floatValues[SaveKeyFloat(key.Slot)] = *value;
        break;
      case Kind::String:
        if (auto value = store.ReadString(key.Name))
          stringValues[SaveKeyString(key.Slot)] = std::move(*value);
        break;
      case Kind::Bool:
        // Booleans are stored as integers and only 1 is true; a stray 2 loads as false.
        if (auto value = store.ReadInt(key.Name)) boolValues[SaveKeyBool(key.Slot)] = *value == 1;
        break;
      case Kind::IdList:
      case Kind::BestMoves:
      case Kind::BestStars:
        LoadList(key);
        break;
    }
  }
}

// Only an edit outside the game can damage a list. A bad piece costs only itself; the text as
// the file held it stays in the damaged copy, since the next clear rewrites the list.
void SaveManager::LoadList(const KeySpec& key) {
  Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  const std::string text = store.ReadString(key.Name).value_or(std::string());
  std::pair<std::string, std::size_t> bad;
  std::string_view wanted;
  if (key.Kind == Kind::IdList) {
    // Each branch empties its collection before the early return, so loading again from a store
    // without the list leaves nothing behind.
    clearStageIds.clear();
    if (text.empty()) return;
    wanted = "stage ids";
    bad = ForEachPiece(text, [this](std::string_view piece) {
      const auto id = ReadId(piece, 1);
      if (id) clearStageIds.push_back(*id);
      return id.has_value();
    });
  } else if (key.Kind == Kind::BestStars) {
    bestStars.clear();
    if (text.empty()) return;
    wanted = "stage:stars";
    bad = ForEachPiece(text, [this](std::string_view piece) {
      const std::size_t colon = piece.find(':');
      if (colon == std::string_view::npos) return false;
      const auto id = ReadId(piece.substr(0, colon), 1);
      // ReadId trims both sides of the colon, so "1 : 3" reads as stage 1 with 3 stars, while
      // "1:0" and "1:4" are refused.
      const auto stars = ReadId(piece.substr(colon + 1), 1);
      if (!id || !stars || *stars > MAX_STARS) return false;
      // A stage given twice keeps its more stars, and counts as damage.
      const auto [it, added] = bestStars.emplace(*id, *stars);
      // emplace leaves an existing entry alone and returns it: "1:2,1:3" ends with 3 stars for
      // stage 1 and one damaged piece.
      if (!added) it->second = std::max(it->second, *stars);
      return added;
    });
  } else {
    bestMoves.clear();
    if (text.empty()) return;
    wanted = "stage:moves";
    bad = ForEachPiece(text, [this](std::string_view piece) {
      const std::size_t colon = piece.find(':');
      if (colon == std::string_view::npos) return false;
      const auto id = ReadId(piece.substr(0, colon), 1);
      // Moves may be 0, unlike ids and stars, which start at 1.
      const auto moves = ReadId(piece.substr(colon + 1), 0);
      if (!id || !moves) return false;
      // A stage given twice keeps its fewer moves, and counts as damage.
      const auto [it, added] = bestMoves.emplace(*id, *moves);
      if (!added) it->second = std::min(it->second, *moves);
      return added;
    });
  }
  if (bad.second == 0) return;
  // Taken before the message is built, because the message names the copy; an empty result leaves
  // that ending out.
  const std::string copy = store.KeepDamagedCopy();
  Engine::Log::Error("stored " + std::string(key.Name) + " \"" + text + "\" has " +
                     std::to_string(bad.second) + " piece(s) that are not " + std::string(wanted) +
                     ", the first \"" + bad.first + "\"; dropped them, kept the rest" +
                     (copy.empty() ? std::string() : "; the file's text is kept in " + copy));
}

void SaveManager::OnCreated() {
  if (!instance.alive()) {
    Object().SetSurviveSceneChange(true);
    instance = this;
    Load();
    // A killed game (a background browser tab, a phone switching apps, a desktop window that
    // lost the focus) gets no quit: what the quit would store, and force to disk, is stored now.
    Engine::Application::OnSuspend().Subscribe([this](Engine::Unit) { Flush(); }).AddTo(Object());
  } else if (instance.Get() != this) {
    // Set before Destroy because OnDestroyed reads it to decide whether to save.
    isDuplicate = true;
    Object().Destroy();
  } else {
    // I() can register a component before its OnCreated has run; being the instance already, it
    // still has to read the store here.
    Load();
  }
}

void SaveManager::OnDisabled() {
  // Reaches the store but does not save it to disk; Flush does both.
  Save();
}

void SaveManager::OnDestroyed() {
  // The typed maps are shared, so a duplicate writes the same current values the registered
  // instance would. Its own lists were never loaded, and Save does not write them.
  if (isDuplicate) Save();
}

std::string_view SaveManager::KeyName(SaveKeyInt key) {
  return Row(Kind::Int, key).Name;
}

std::string_view SaveManager::KeyName(SaveKeyFloat key) {
  return Row(Kind::Float, key).Name;
}

std::string_view SaveManager::KeyName(SaveKeyString key) {
  return Row(Kind::String, key).Name;
}

std::string_view SaveManager::KeyName(SaveKeyBool key) {
  std::string_view name = Row(Kind::Bool, key).Name;
  // "CAN_SKIP_BOOL" becomes "CAN_SKIP", which is not the key in the store.
  name.remove_suffix(BOOL_SUFFIX.size());
  return name;
}

void SaveManager::ResetForTests() {
  // Static state outlasts an instance and needs clearing by hand; the stage lists and the pending
  // flag go with their component.
  instance = nullptr;
  intValues.clear();
  floatValues.clear();
  stringValues.clear();
  boolValues.clear();
}

}  // namespace Common::Save
