#include "common/save/SaveManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/TimerQueue.h"

#include "utilities/EnumText.h"

namespace Common::Save {

namespace {

constexpr std::array INT_KEYS{SaveManager::SaveKeyInt::HIGH_SCORE,
                              SaveManager::SaveKeyInt::STAGE_ID, SaveManager::SaveKeyInt::SKIN_ID};
constexpr std::array FLOAT_KEYS{SaveManager::SaveKeyFloat::VOLUME, SaveManager::SaveKeyFloat::TIME,
                                SaveManager::SaveKeyFloat::BEST_TIME,
                                SaveManager::SaveKeyFloat::MUSIC_VOLUME,
                                SaveManager::SaveKeyFloat::EFFECTS_VOLUME};
constexpr std::array STRING_KEYS{SaveManager::SaveKeyString::NCMB_OBJECT_ID,
                                 SaveManager::SaveKeyString::USER_NAME};
constexpr std::array BOOL_KEYS{SaveManager::SaveKeyBool::CAN_SKIP};

std::string BoolKey(SaveManager::SaveKeyBool key) {
  return std::string(SaveManager::KeyName(key)) + std::string(SaveManager::BOOL_SUFFIX);
}

std::optional<std::vector<std::int32_t>> ParseIdList(std::string_view text) {
  std::vector<std::int32_t> ids;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view piece = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size())
      return std::nullopt;
    ids.push_back(id);
    if (comma == std::string_view::npos) return ids;
    start = comma + 1;
  }
}

// "1:3,4:11": a positive stage id and a count (of moves, of stars) within [low, high].
std::optional<std::map<std::int32_t, std::int32_t>> ParseStageCounts(std::string_view text,
                                                                     std::int32_t low,
                                                                     std::int32_t high) {
  std::map<std::int32_t, std::int32_t> best;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view piece = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::size_t colon = piece.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::int32_t id = 0;
    std::int32_t moves = 0;
    const char* first = piece.data();
    const char* middle = piece.data() + colon;
    const char* last = piece.data() + piece.size();
    const auto idRead = std::from_chars(first, middle, id);
    const auto movesRead = std::from_chars(middle + 1, last, moves);
    if (colon == 0 || idRead.ec != std::errc() || idRead.ptr != middle ||
        movesRead.ec != std::errc() || movesRead.ptr != last || middle + 1 == last || id < 1 ||
        moves < low || moves > high || !best.emplace(id, moves).second)
      return std::nullopt;
    if (comma == std::string_view::npos) return best;
    start = comma + 1;
  }
}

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

void SaveManager::Save() {
  Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  for (const auto& [key, value] : intValues) store.SetInt(KeyName(key), value);
  for (const auto& [key, value] : floatValues) store.SetFloat(KeyName(key), value);
  for (const auto& [key, value] : stringValues) store.SetString(KeyName(key), value);
  for (const auto& [key, value] : boolValues) store.SetInt(BoolKey(key), value ? 1 : 0);
}

void SaveManager::Flush() {
  Save();
  Engine::PreferenceStore::I().Save();
}

void SaveManager::SetAndFlushSoon(SaveKeyInt key, std::int32_t value) {
  const auto it = intValues.find(key);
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
  if (flushPending) return;
  flushPending = true;
  Engine::After(
      SAVE_DEBOUNCE,
      [this] {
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
  if (it == bestMoves.end()) return std::nullopt;
  return it->second;
}

std::int32_t SaveManager::BestStarsOf(std::int32_t stageId) const {
  const auto it = bestStars.find(stageId);
  return it == bestStars.end() ? 0 : it->second;
}

bool SaveManager::RecordClear(std::int32_t stageId, std::int32_t moves, std::int32_t stars) {
  Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  const bool isNewClear =
      std::find(clearStageIds.begin(), clearStageIds.end(), stageId) == clearStageIds.end();
  if (isNewClear) {
    clearStageIds.push_back(stageId);
    store.SetString(CLEAR_STAGE_IDS_KEY, JoinIds(clearStageIds));
  }
  const auto it = bestMoves.find(stageId);
  const bool isNewBest = it == bestMoves.end() || moves < it->second;
  if (isNewBest) {
    bestMoves[stageId] = moves;
    store.SetString(BEST_MOVES_KEY, JoinStageCounts(bestMoves));
  }
  const bool isMoreStars = stars > BestStarsOf(stageId);
  if (isMoreStars) {
    bestStars[stageId] = std::min(stars, MAX_STARS);
    store.SetString(BEST_STARS_KEY, JoinStageCounts(bestStars));
  }
  if (isNewClear || isNewBest || isMoreStars) store.Save();
  return isNewBest;
}

// A value of the wrong kind stays out of the maps, so the caller's default is used and no
// zero is written back in its place.
void SaveManager::Load() {
  Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  intValues.clear();
  for (const SaveKeyInt key : INT_KEYS)
    if (auto value = store.ReadInt(KeyName(key))) intValues[key] = *value;
  floatValues.clear();
  for (const SaveKeyFloat key : FLOAT_KEYS)
    if (auto value = store.ReadFloat(KeyName(key))) floatValues[key] = *value;
  stringValues.clear();
  for (const SaveKeyString key : STRING_KEYS)
    if (auto value = store.ReadString(KeyName(key))) stringValues[key] = std::move(*value);
  boolValues.clear();
  for (const SaveKeyBool key : BOOL_KEYS)
    if (auto value = store.ReadInt(BoolKey(key))) boolValues[key] = *value == 1;
  LoadClearStageIds();
  LoadBestMoves();
  LoadBestStars();
}

void SaveManager::LoadBestMoves() {
  bestMoves.clear();
  const std::string text = Engine::PreferenceStore::I().GetString(BEST_MOVES_KEY);
  if (text.empty()) return;
  // As with the clear list: a damaged text costs the records, never the game, and stays until
  // the next best rewrites it.
  if (auto best = ParseStageCounts(text, 0, std::numeric_limits<std::int32_t>::max())) {
    bestMoves = std::move(*best);
  } else {
    Engine::Log::Error("stored " + std::string(BEST_MOVES_KEY) + " \"" + text +
                       "\" is not a comma-separated list of stage:moves; no best counts are known");
  }
}

void SaveManager::LoadBestStars() {
  bestStars.clear();
  const std::string text = Engine::PreferenceStore::I().GetString(BEST_STARS_KEY);
  if (text.empty()) return;
  if (auto best = ParseStageCounts(text, 1, MAX_STARS)) {
    bestStars = std::move(*best);
  } else {
    Engine::Log::Error("stored " + std::string(BEST_STARS_KEY) + " \"" + text +
                       "\" is not a comma-separated list of stage:stars; no stars are known");
  }
}

void SaveManager::LoadClearStageIds() {
  clearStageIds.clear();
  const std::string text =
      Engine::PreferenceStore::I().ReadString(CLEAR_STAGE_IDS_KEY).value_or(std::string());
  if (text.empty()) return;
  // Only an edit outside the game can damage the list. Dropping it costs the cleared marks but
  // keeps the game running; the stored text stays until the next clear rewrites it.
  if (auto ids = ParseIdList(text)) {
    clearStageIds = std::move(*ids);
  } else {
    Engine::Log::Error("stored " + std::string(CLEAR_STAGE_IDS_KEY) + " \"" + text +
                       "\" is not a comma-separated list of stage ids; no stage counts as cleared");
  }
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
    isDuplicate = true;
    Object().Destroy();
  } else {
    Load();
  }
}

void SaveManager::OnDisabled() {
  Save();
}

void SaveManager::OnDestroyed() {
  if (isDuplicate) Save();
}

// The store keys are the enumerators' own names.
namespace {
constexpr auto INT_KEY_NAMES =
    Utilities::EnumNames<SaveManager::SaveKeyInt::SKIN_ID>({"HIGH_SCORE", "STAGE_ID", "SKIN_ID"});
constexpr auto FLOAT_KEY_NAMES = Utilities::EnumNames<SaveManager::SaveKeyFloat::EFFECTS_VOLUME>(
    {"VOLUME", "TIME", "BEST_TIME", "MUSIC_VOLUME", "EFFECTS_VOLUME"});
constexpr auto STRING_KEY_NAMES =
    Utilities::EnumNames<SaveManager::SaveKeyString::USER_NAME>({"NCMB_OBJECT_ID", "USER_NAME"});
constexpr auto BOOL_KEY_NAMES =
    Utilities::EnumNames<SaveManager::SaveKeyBool::CAN_SKIP>({"CAN_SKIP"});
}  // namespace

std::string_view SaveManager::KeyName(SaveKeyInt key) {
  return Utilities::EnumText(key, INT_KEY_NAMES, "");
}

std::string_view SaveManager::KeyName(SaveKeyFloat key) {
  return Utilities::EnumText(key, FLOAT_KEY_NAMES, "");
}

std::string_view SaveManager::KeyName(SaveKeyString key) {
  return Utilities::EnumText(key, STRING_KEY_NAMES, "");
}

std::string_view SaveManager::KeyName(SaveKeyBool key) {
  return Utilities::EnumText(key, BOOL_KEY_NAMES, "");
}

void SaveManager::ResetForTests() {
  instance = nullptr;
  intValues.clear();
  floatValues.clear();
  stringValues.clear();
  boolValues.clear();
}

}  // namespace Common::Save
