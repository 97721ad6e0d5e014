/*
 * Moves key layouts between three places: the constant tables of defaults, the engine's live
 * bindings and one text in the preference store. BindAll puts the defaults into the engine and
 * then lays the stored text, read by Parse, over them. Bind and Reset change the live bindings
 * first and the store second. Serialize builds the text from the live bindings through KeysOf, so
 * no copy of the layout is held here and a binding has to be in the engine before it can be
 * stored.
 */
#include "common/input/KeyLayout.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/Runtime.h"
#include "engine/prefs/PreferenceStore.h"

namespace Common::Input {

namespace {

using Engine::GamepadButton;
using Engine::Key;

struct KeyRow {
  const char* action;
  Key key;
};
struct PadRow {
  const char* action;
  GamepadButton button;
};

// An action has one row for each of its keys, and Defaults returns them in row order: "clone"
// gives Up, W, Space. No key may stand under two actions: Serialize would then write it twice, and
// Parse refuses such a text.
constexpr KeyRow DEFAULT_KEYS[] = {
    {"left", Key::Left}, {"left", Key::A},     {"right", Key::Right},     {"right", Key::D},
    {"clone", Key::Up},  {"clone", Key::W},    {"clone", Key::Space},     {"switch", Key::Down},
    {"switch", Key::S},  {"switch", Key::Tab}, {"undo", Key::Z},          {"undo", Key::U},
    {"hint", Key::H},    {"retry", Key::R},    {"settings", Key::Escape}, {"select", Key::G},
};

// The menus' buttons: only those on screen are pressed, so these share keys with the pad.
// Enter and Space press whatever the menu's focus is on (MenuFocus), play included.
constexpr KeyRow MENU_KEYS[] = {
    {"redo", Key::Y},          {"your stages", Key::Y}, {"close", Key::Escape},
    {"close", Key::Backspace}, {"back", Key::Escape},   {"back", Key::Backspace},
};

constexpr PadRow PAD[] = {
    {"left", GamepadButton::DPadLeft},     {"right", GamepadButton::DPadRight},
    {"clone", GamepadButton::South},       {"switch", GamepadButton::West},
    {"retry", GamepadButton::North},       {"settings", GamepadButton::Start},
    {"undo", GamepadButton::LeftShoulder}, {"hint", GamepadButton::RightShoulder},
    {"select", GamepadButton::Back},       {"close", GamepadButton::East},
    {"back", GamepadButton::East},         {"your stages", GamepadButton::North},
};

// Both Bind and Parse ask this first, so neither a player's request nor a stored text can move a
// menu action such as "close".
bool IsListed(std::string_view action) {
  const auto& actions = KeyLayout::Actions();
  return std::find(actions.begin(), actions.end(), action) != actions.end();
}

void Store(const std::string& layout) {
  Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  if (!store.IsOpen()) return;
  // An empty layout removes the key instead of storing an empty text, so BindAll's HasKey test
  // sends the next start straight to the defaults.
  if (layout.empty())
    store.DeleteKey(KeyLayout::STORE_KEY);
  else
    store.SetString(KeyLayout::STORE_KEY, layout);
  store.Save();
}

}  // namespace

const std::vector<std::string>& KeyLayout::Actions() {
  static const std::vector<std::string> actions{"left", "right", "clone",    "switch", "undo",
                                                "hint", "retry", "settings", "select"};
  return actions;
}

std::vector<Key> KeyLayout::Defaults(std::string_view action) {
  std::vector<Key> keys;
  for (const KeyRow& row : DEFAULT_KEYS)
    if (row.action == action) keys.push_back(row.key);
  return keys;
}

std::vector<Key> KeyLayout::KeysOf(std::string_view action) {
  // Without a running game there is no table of bindings: what the game would bind.
  if (!Engine::Runtime::HasCurrent()) return Defaults(action);
  std::vector<Key> keys = Engine::InputBindings::KeysOf(action);
  // "close" and "back" have no rows in DEFAULT_KEYS, so for them the fallback can still be empty.
  return keys.empty() ? Defaults(action) : keys;
}

void KeyLayout::BindAll() {
  for (const std::string& action : Actions()) {
    // BindKey adds to what an action already has, so unbinding first keeps a second BindAll from
    // piling keys up.
    Engine::InputBindings::UnbindKeys(action);
    for (Key key : Defaults(action)) Engine::InputBindings::BindKey(action, key);
  }
  // Unbinding needs a loop of its own because actions repeat: in a single loop, the row for
  // "close" with Backspace would drop the Escape bound just before it.
  for (const KeyRow& row : MENU_KEYS) {
    Engine::InputBindings::UnbindKeys(row.action);
  }
  for (const KeyRow& row : MENU_KEYS) Engine::InputBindings::BindKey(row.action, row.key);
  for (const PadRow& row : PAD) Engine::InputBindings::BindPad(row.action, row.button);

  const Engine::PreferenceStore& store = Engine::PreferenceStore::I();
  if (!store.IsOpen() || !store.HasKey(STORE_KEY)) return;
  // The whole text is parsed before a binding changes, so a text that fails halfway leaves the
  // defaults complete.
  const auto layout = Parse(store.GetString(STORE_KEY));
  if (!layout) {
    Engine::Log::Info("keys: the stored layout does not read; the default keys hold");
    return;
  }
  // Only actions named in the text lose their defaults; a text with nothing but "left" leaves the
  // other eight as they were.
  for (const auto& [action, keys] : *layout) {
    Engine::InputBindings::UnbindKeys(action);
    for (Key key : keys) Engine::InputBindings::BindKey(action, key);
  }
}

KeyLayout::BindResult KeyLayout::Bind(std::string_view action, Key key) {
  // TakenBy stays empty here, which tells this refusal from a key conflict.
  if (!IsListed(action) || key == Key::Unknown) return {};
  for (const std::string& other : Actions()) {
    // The action's own keys are no conflict: with Left and A on "left", binding A succeeds and
    // leaves A alone.
    if (other == action) continue;
    const std::vector<Key> keys = KeysOf(other);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return {false, other};
  }
  Engine::InputBindings::UnbindKeys(action);
  Engine::InputBindings::BindKey(std::string(action), key);
  // Serialize reads the live bindings, so it has to follow BindKey.
  Store(Serialize());
  return {true, {}};
}

void KeyLayout::Reset() {
  for (const std::string& action : Actions()) {
    Engine::InputBindings::UnbindKeys(action);
    for (Key key : Defaults(action)) Engine::InputBindings::BindKey(action, key);
  }
  Store({});
}

std::string KeyLayout::Serialize() {
  std::string text;
  for (const std::string& action : Actions()) {
    if (!text.empty()) text += ';';
    text += action + '=';
    bool first = true;
    for (Key key : KeysOf(action)) {
      if (!first) text += '+';
      text += Engine::KeyNames::Name(key);
      first = false;
    }
  }
  return text;
}

std::optional<std::vector<std::pair<std::string, std::vector<Key>>>> KeyLayout::Parse(
    std::string_view text) {
  std::vector<std::pair<std::string, std::vector<Key>>> layout;
  // Spans all entries, so a key repeated anywhere, within one action or across two, refuses the
  // whole text.
  std::vector<Key> used;
  while (!text.empty()) {
    // Without a ';' find gives npos, and min turns it into the size, so `end + 1` below cannot
    // wrap. For "a=x;b=y" end is 3 and four characters go; for the remaining "b=y" end is 3 again
    // and the second min removes just three.
    const std::size_t end = std::min(text.find(';'), text.size());
    const std::string_view entry = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t equals = entry.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string action(entry.substr(0, equals));
    if (!IsListed(action)) return std::nullopt;
    std::vector<Key> keys;
    std::string_view names = entry.substr(equals + 1);
    while (!names.empty()) {
      const std::size_t plus = std::min(names.find('+'), names.size());
      const auto key = Engine::KeyNames::Parse(names.substr(0, plus));
      // "+" itself is no key of ours, so it only ever separates names.
      if (!key || std::find(used.begin(), used.end(), *key) != used.end()) return std::nullopt;
      keys.push_back(*key);
      used.push_back(*key);
      names.remove_prefix(std::min(plus + 1, names.size()));
    }
    layout.emplace_back(action, std::move(keys));
  }
  return layout;
}

}  // namespace Common::Input
