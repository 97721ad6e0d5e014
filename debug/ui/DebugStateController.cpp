#include "debug/ui/DebugStateController.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/ui/UiTextInput.h"
#include "game/game_manager/GameStateHandler.h"

namespace Debugs::UI {

namespace {

using Game::GameManager::GameStateHandler;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The score a text stands for: a decimal 32-bit whole number, one sign and blanks around it
// allowed.
std::optional<std::int32_t> ParseScore(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but not a plus.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace

void DebugStateController::OnClearButton() {
  if (!scoreInput) return;
  const std::optional<std::int32_t> score = ParseScore(scoreInput->Text());
  if (!score) return;
  GameStateHandler::OnClear(*score);
}

void DebugStateController::OnGameOverButton() {
  GameStateHandler::OnGameOver();
}

}  // namespace Debugs::UI
