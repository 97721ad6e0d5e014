#include "tools/soak/SoakInvariants.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "common/ButtonController.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceFormat.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/input/InputListener.h"
#include "game/player/PlayerController.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/owner/OwnerManager.h"
#include "game/rules/Board.h"
#include "game/rules/CellKinds.h"
#include "game/stage/StageManager.h"
#include "scenes/game/GameSceneDump.h"

namespace Soak {

namespace {

using Game::GameManager::GameStateHandler;
using Game::Player::Owner::OwnerManager;
using Game::Stage::StageManager;

}  // namespace

std::optional<std::string> SoakInvariants::Check(long frameNumber) {
  frame = frameNumber;
  if (auto broken = CheckStage()) return broken;
  return CheckStore();
}

std::optional<std::string> SoakInvariants::CheckStage() {
  if (!Engine::World::HasCurrent()) return std::nullopt;
  Engine::World& world = Engine::World::Current();
  const Game::Stage::StageData* data = StageManager::CurrentStageData();
  const auto* screen = Engine::FindComponent<Game::Stage::StageManager>();
  if (!data || !screen) return std::nullopt;
  // The game state and the board are class-wide: a new game screen shows the last one's until
  // its own stage loads, so its play counts only once it has left that state.
  if (screen != gameScreen) {
    gameScreen = screen;
    ownStage = false;
  }
  ownStage = ownStage || GameStateHandler::Current() != GameStateHandler::GameState::Play;

  // A character in play stands on the grid or is an owner; one that fell off the stage or
  // belongs to the stage before a reload only finishes its animation and must soon be gone.
  int characters = 0;
  std::map<const void*, long> stillAround;
  for (auto* player : world.FindComponents<Game::Player::PlayerController>()) {
    if (player->Object().IsDestroyPending()) continue;
    bool inPlay = StageManager::IndexOf(player) >= 0;
    for (const auto& owner : OwnerManager::OwnerControllers())
      inPlay = inPlay || (owner.alive() && &owner->Object() == &player->Object());
    if (inPlay) {
      ++characters;
      continue;
    }
    const auto seen = offPlay.find(player);
    const long since = seen == offPlay.end() ? frame : seen->second;
    if (frame - since > LOST_FRAMES)
      return "a character off the stage (" + player->Object().Name() + ") still exists " +
             std::to_string(frame - since) + " frames on";
    stillAround[player] = since;
  }
  offPlay = std::move(stillAround);
  mostCharacters = std::max(mostCharacters, characters);
  const int left = OwnerManager::LeftCloneNum().Value();
  const int made = data->CloneLimit - left;
  if (left < 0 || made < 0)
    return "clones left " + std::to_string(left) + " outside 0.." +
           std::to_string(data->CloneLimit);
  if (characters > made + 1) {
    std::string names;
    for (auto* player : world.FindComponents<Game::Player::PlayerController>()) {
      const auto* parent = player->GetTransform().Parent();
      names += " " + player->Object().Name() + "<" + (parent ? parent->Object().Name() : "") +
               ">@" + std::to_string(StageManager::IndexOf(player));
    }
    return std::to_string(characters) + " characters after " + std::to_string(made) +
           " clone(s):" + names;
  }

  if (GameStateHandler::Current() != GameStateHandler::GameState::Play || !ownStage)
    return std::nullopt;
  // In play the owner list, the grid and the pad tell one story.
  const auto& owners = OwnerManager::OwnerControllers();
  const int ownerIdx = OwnerManager::CurrentOwnerIdx();
  if (ownerIdx < 0 || ownerIdx >= static_cast<int>(owners.size()))
    return "owner index " + std::to_string(ownerIdx) + " outside a list of " +
           std::to_string(owners.size());
  int ownersOnGrid = 0;
  int currentOnGrid = 0;
  for (const std::string& row : Scenes::GameSceneDump::GridRows())
    for (const char cell : row) currentOnGrid += cell == 'O';
  const Game::Rules::Board* board = StageManager::Board();
  for (std::size_t entry = 0; entry < owners.size(); ++entry) {
    const auto& owner = owners[entry];
    if (!owner.alive() || owner->Object().IsDestroyPending()) continue;
    // One the rules have lost is still falling out of view; the off-stage timer above sees to it.
    const bool lost = board && entry < board->EntryCells().size() && board->EntryCells()[entry] < 0;
    const auto* block = owner->Object().GetComponent<Game::Stage::Block::BlockController>();
    if (StageManager::IndexOf(block) < 0 && !lost)
      return "an owner (" + owner->Object().Name() + ") is not on the grid";
    ownersOnGrid += lost ? 0 : 1;
  }
  // None is fine: an owner that walked off the stage is lost, and the player retries.
  if (currentOnGrid > 1) return "the grid shows " + std::to_string(currentOnGrid) + " owners";
  if (ownersOnGrid > characters)
    return std::to_string(ownersOnGrid) + " owners for " + std::to_string(characters) +
           " characters";
  auto* pad = Engine::FindComponent<Game::Input::InputListener>();
  if (!pad) return std::nullopt;
  if (left == 0 && pad->buttons[2].alive() && pad->buttons[2]->enabled)
    return "the clone button is enabled with no clone left";
  return CheckAgainstRules(*pad);
}

std::optional<std::string> SoakInvariants::CheckAgainstRules(Game::Input::InputListener& pad) {
  // Mid-move the scene animates towards the board; once everything has come to rest for a few
  // frames the grid, the owner list and the pad must show the board exactly.
  restFrames = OwnerManager::IsProcessing ? 0 : restFrames + 1;
  const Game::Rules::Board* board = StageManager::Board();
  if (!board || restFrames < REST_FRAMES || board->IsCleared()) return std::nullopt;
  const std::vector<std::string> scene = Scenes::GameSceneDump::GridRows();
  const std::vector<std::string> rules = board->Rows();
  // A stage being taken down (the screen is being left, or the scene's objects are already gone
  // while the class-wide board stays) shows less ground than the board: nothing to compare.
  auto ground = [](const std::vector<std::string>& rows) {
    long count = 0;
    for (const std::string& row : rows)
      count += std::count_if(row.begin(), row.end(), [](char glyph) {
        const auto kind = Game::Rules::CellKinds::ByGlyph(glyph);
        return kind && *kind != Game::Rules::CellKind::Empty;
      });
    return count;
  };
  if (ground(scene) < ground(rules)) {
    restFrames = 0;
    return std::nullopt;
  }
  ++rulesChecks;
  if (scene != rules) {
    std::string both;
    for (std::size_t i = 0; i < std::max(scene.size(), rules.size()); ++i)
      both += "\n    " + (i < scene.size() ? scene[i] : std::string()) + "   " +
              (i < rules.size() ? rules[i] : std::string());
    return "the grid (left) differs from the rules core (right):" + both;
  }
  if (OwnerManager::CurrentOwnerIdx() != board->CurrentOwnerIdx())
    return "owner " + std::to_string(OwnerManager::CurrentOwnerIdx()) + ", the rules core's " +
           std::to_string(board->CurrentOwnerIdx());
  if (OwnerManager::LeftCloneNum().Value() != board->LeftCloneNum())
    return std::to_string(OwnerManager::LeftCloneNum().Value()) +
           " clones left, the rules core's " + std::to_string(board->LeftCloneNum());
  const Game::Rules::PadFlags flags = board->Pad();
  auto enabled = [&](int index) {
    const auto& button = pad.buttons[static_cast<std::size_t>(index)];
    return button.alive() && button->enabled;
  };
  const bool switchShown = board->HasSwitchButton();
  if (enabled(Game::Input::InputListener::LEFT_BUTTON) != flags.Move ||
      enabled(Game::Input::InputListener::RIGHT_BUTTON) != flags.Move ||
      enabled(Game::Input::InputListener::CLONE_BUTTON) != flags.Clone ||
      (switchShown && enabled(Game::Input::InputListener::SWITCH_BUTTON) != flags.Switch))
    return std::string("the pad's enabled buttons (") + (enabled(0) ? "L" : "-") +
           (enabled(1) ? "R" : "-") + (enabled(2) ? "C" : "-") + (enabled(3) ? "S" : "-") +
           ") differ from the rules core's (" + (flags.Move ? "LR" : "--") +
           (flags.Clone ? "C" : "-") + (flags.Switch ? "S" : "-") + ")";
  return std::nullopt;
}

std::optional<std::string> SoakInvariants::CheckStore() {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(storeFile, ec);
  if (ec || written == storeWritten) return std::nullopt;
  storeWritten = written;
  std::ifstream in(storeFile, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t start = 0;
  int line = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    ++line;
    const auto parsed =
        Engine::PreferenceFormat::ParseLine(std::string_view(text).substr(start, end - start));
    if (parsed.LineKind == Engine::PreferenceFormat::ParsedLine::Kind::Bad)
      return storeFile.string() + ":" + std::to_string(line) + ": " + parsed.Error;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace Soak
