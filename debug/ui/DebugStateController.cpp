#include "debug/ui/DebugStateController.h"

#include <charconv>

#include "engine/ui/UiTextInput.h"
#include "game/flow/GameStateHandler.h"

namespace Debugs::UI {

namespace {

using Game::GameManager::GameStateHandler;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::optional<std::int32_t> DebugStateController::ParseScore(std::string_view text) {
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
