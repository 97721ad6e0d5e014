#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"

namespace Common::Input {

/// The game's keys: the default key of every action, the actions a player may bind to keys of
/// their own, and the player's choices, kept in the store as "left=left+a;clone=space;...".
/// Gamepad buttons keep their layout. The menus' own keys (close, back) are not listed: they
/// share Escape and Backspace with whatever is on screen.
class KeyLayout {
 public:
  /// The store key of the player's layout.
  static constexpr std::string_view STORE_KEY = "KEY_BINDINGS";

  /// The actions a player may bind, in the order the settings list them.
  static const std::vector<std::string>& Actions();
  /// The keys `action` has out of the box.
  static std::vector<Engine::Key> Defaults(std::string_view action);
  /// The keys `action` has now (its defaults until BindAll has run, a listed action never having
  /// none, and without a running game).
  static std::vector<Engine::Key> KeysOf(std::string_view action);

  /// Binds every key and gamepad button of the game: the defaults, with the player's layout
  /// from the store over them.
  static void BindAll();

  /// What a request to bind a key came to.
  struct BindResult {
    bool Bound = false;
    /// The action that already has the key, when it was refused.
    std::string TakenBy;
  };
  /// Makes `key` the one key of `action`, keeps the layout in the store and forces it to disk;
  /// refused (nothing changes) when another listed action has the key.
  static BindResult Bind(std::string_view action, Engine::Key key);
  /// Every listed action back to its default keys; the store forgets the player's layout.
  static void Reset();

  /// "left=left+a;right=right+d": the listed actions' keys now.
  static std::string Serialize();
  /// Reads a stored layout; nullopt for one that does not parse (then the defaults hold).
  static std::optional<std::vector<std::pair<std::string, std::vector<Engine::Key>>>> Parse(
      std::string_view text);
};

}  // namespace Common::Input
