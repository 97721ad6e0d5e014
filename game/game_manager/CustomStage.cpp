/*
 * Holds the one stage played from outside the catalogue and keeps the fewest moves of named stages
 * as a single string in the preference store. Begin sets the play that the other calls consult
 * until End clears it. RecordClear reads the whole list through BestMoves, changes one entry and
 * writes it all back.
 */
#include "game/game_manager/CustomStage.h"

#include <charconv>

#include "engine/prefs/PreferenceStore.h"

namespace Game::GameManager {

void CustomStage::Begin(Play play) {
  current = std::move(play);
}

void CustomStage::End() {
  current.reset();
}

const CustomStage::Play* CustomStage::Current() {
  return current ? &*current : nullptr;
}

Common::Transition::SceneName CustomStage::Leave(Common::Transition::SceneName otherwise) {
  return current ? current->ReturnTo : otherwise;
}

// "a:5,b:0,c" yields only a with 5: b's count is not positive and c has no colon. Of two entries
// with the same name the later wins.
std::map<std::string, std::int32_t> CustomStage::BestMoves() {
  std::map<std::string, std::int32_t> best;
  const std::string text = Engine::PreferenceStore::I().GetString(BEST_MOVES_KEY);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    const std::string_view entry(text.data() + at, end - at);
    const std::size_t colon = entry.rfind(':');
    std::int32_t moves = 0;
    // A damaged entry is skipped: the others still count.
    if (colon != std::string_view::npos && colon > 0 &&
        std::from_chars(entry.data() + colon + 1, entry.data() + entry.size(), moves).ec ==
            std::errc() &&
        moves > 0)
      best[std::string(entry.substr(0, colon))] = moves;
    at = end + 1;
  }
  return best;
}

bool CustomStage::RecordClear(std::int32_t moves) {
  if (!current || current->Name.empty()) return false;
  std::map<std::string, std::int32_t> best = BestMoves();
  const auto it = best.find(current->Name);
  // Equalling the best is not a new best: after 7, another 7 returns false, while 6 is stored.
  if (it != best.end() && it->second <= moves) return false;
  best[current->Name] = moves;
  std::string text;
  for (const auto& [name, count] : best)
    text += (text.empty() ? "" : ",") + name + ":" + std::to_string(count);
  Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  store.SetString(BEST_MOVES_KEY, text);
  store.Save();
  return true;
}

void CustomStage::ResetForTests() {
  current.reset();
  stageId = 0;
}

}  // namespace Game::GameManager
