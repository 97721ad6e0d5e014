/*
 * Builds an AnimatorController from TOML text, or returns null with the first problem found and
 * its line. LoadFile reads the file's text and passes it to LoadText, which runs one Reader over
 * it. The Reader parses the text, then fills a single controller in a fixed order: parameters,
 * states, default state, transitions. The order matters because the later parts name states and
 * parameters, and those names become indices into the lists filled earlier. Each step stops at its
 * first failure and the half-built controller is dropped, so a caller never receives a partial
 * one.
 */
#include "engine/anim/AnimatorControllerLoader.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/TomlFile.h"
#include "engine/render/SpriteLibrary.h"

namespace Engine {

namespace {

// A frame a hundred seconds long to a thousand frames a second.
constexpr double MIN_FPS = 0.01;
constexpr double MAX_FPS = 1000.0;

// Collects the first problem; every check returns false once one is found.
class Reader {
 public:
  Reader(std::string path, bool resolve) : path(std::move(path)), resolve(resolve) {}

  // Keeps only the first error; a later call changes nothing. The constant false result lets a
  // check record its reason and leave its bool method in one statement.
  bool Fail(int line, std::string reason) {
    if (!error) error = AssetError{path, line, std::move(reason)};
    return false;
  }
  bool Failed() const { return error.has_value(); }
  // Call only when Failed() is true: it dereferences the optional.
  const AssetError& Error() const { return *error; }

  // Turns a misspelt key into an error. Without it, "lop = false" in a state would be passed over
  // and the clip would keep its default looping.
  bool OnlyKeys(const toml::table& table, std::initializer_list<std::string_view> allowed,
                const std::string& where) {
    for (const auto& [key, node] : table) {
      if (std::find(allowed.begin(), allowed.end(), key.str()) == allowed.end())
        return Fail(TomlFile::LineOf(node),
                    "unknown key '" + std::string(key.str()) + "' in " + where);
    }
    return true;
  }

  // Takes two forms: open = "bool", or open = { kind = "bool", default = true } when a start value
  // is needed. A controller without the table simply has no parameters. toml++ keeps a table's
  // keys sorted, so parameter indices follow the names, not the order in the file.
  bool ReadParameters(const toml::table& root, AnimatorController& out) {
    const toml::node* node = root.get("parameters");
    if (!node) return true;
    const toml::table* table = node->as_table();
    if (!table) return Fail(TomlFile::LineOf(*node), "parameters must be a table");
    for (const auto& [key, value] : *table) {
      AnimatorParameter p;
      p.Name = std::string(key.str());
      std::string kind;
      if (const auto* s = value.as_string()) {
        kind = s->get();
      } else if (const auto* t = value.as_table()) {
        if (!OnlyKeys(*t, {"kind", "default"}, "parameter '" + p.Name + "'")) return false;
        const auto k = (*t)["kind"].value<std::string>();
        if (!k) return Fail(TomlFile::LineOf(value), "parameter '" + p.Name + "' needs a kind");
        kind = *k;
        if (const toml::node* d = t->get("default")) {
          const auto b = d->value<bool>();
          if (!b)
            return Fail(TomlFile::LineOf(*d), "default of '" + p.Name + "' must be true or false");
          p.Default = *b;
        }
      } else {
        return Fail(TomlFile::LineOf(value),
                    "parameter '" + p.Name + "' must be \"bool\" or \"trigger\"");
      }
      if (kind == "bool") {
        p.Kind = AnimatorParameterKind::Bool;
      } else if (kind == "trigger") {
        p.Kind = AnimatorParameterKind::Trigger;
        // Only default = true is refused; an explicit false equals what the field already holds.
        if (p.Default)
          return Fail(TomlFile::LineOf(value), "trigger '" + p.Name + "' has no default");
      } else {
        return Fail(TomlFile::LineOf(value),
                    "unknown parameter kind '" + kind + "' (bool or trigger)");
      }
      out.Parameters.push_back(std::move(p));
    }
    return true;
  }

  // Fills FrameNames and Frames in step, so that one index serves both. A single string stands for
  // everything SpriteLibrary::Frames returns for it, while each item of a list stands for exactly
  // one sprite. Without resolving, a single string counts as one frame and the clip is then 1/fps
  // seconds long.
  bool ReadFrames(const toml::node& node, AnimationState& state) {
    if (const auto* one = node.as_string()) {
      const std::string name = one->get();
      if (resolve) {
        const std::vector<const Sprite*> frames = SpriteLibrary::Frames(name);
        if (frames.empty()) return Fail(TomlFile::LineOf(node), "no sprite named '" + name + "'");
        state.Frames = frames;
        // Four sprites found for "walk" are named walk/0 to walk/3; a lone sprite keeps the plain
        // name.
        for (std::size_t i = 0; i < frames.size(); ++i)
          state.FrameNames.push_back(frames.size() == 1 ? name : name + "/" + std::to_string(i));
      } else {
        state.FrameNames.push_back(name);
        state.Frames.push_back(nullptr);
      }
      return true;
    }
    const toml::array* list = node.as_array();
    if (!list)
      return Fail(TomlFile::LineOf(node), "frames must be a sprite name or a list of them");
    // An empty list passes through here without an error; ReadStates rejects the empty clip
    // afterwards.
    for (const toml::node& item : *list) {
      const auto name = item.value<std::string>();
      if (!name) return Fail(TomlFile::LineOf(item), "frames must be sprite names");
      const Sprite* sprite = nullptr;
      if (resolve) {
        sprite = SpriteLibrary::Find(*name);
        if (!sprite) return Fail(TomlFile::LineOf(item), "no sprite named '" + *name + "'");
      }
      state.FrameNames.push_back(*name);
      state.Frames.push_back(sprite);
    }
    return true;
  }

  // Needs the state's frames and rate already read, because times are checked against Length().
  bool ReadEvents(const toml::node& node, AnimationState& state) {
    const toml::array* list = node.as_array();
    if (!list)
      return Fail(TomlFile::LineOf(node), "events must be a list of { time, call } tables");
    for (const toml::node& item : *list) {
      const toml::table* t = item.as_table();
      if (!t) return Fail(TomlFile::LineOf(item), "an event must be a { time, call } table");
      if (!OnlyKeys(*t, {"time", "call"}, "an event of state '" + state.Name + "'")) return false;
      AnimationClipEvent e;
      e.Line = TomlFile::LineOf(item);
      const toml::node* time = t->get("time");
      if (!time) return Fail(e.Line, "an event needs a time (seconds or \"end\")");
      if (const auto s = time->value<std::string>(); s && time->is_string()) {
        if (*s != "end")
          return Fail(TomlFile::LineOf(*time), "event time must be seconds or \"end\"");
        e.AtEnd = true;
        // The clip's length serves as the sort key, which puts the event after those that come
        // earlier in the clip.
        e.Time = state.Length();
      } else if (const auto v = time->value<double>()) {
        // The negated form also rejects nan, which fails both comparisons. The margin admits
        // rounded times: 8 frames at 12 fps last 0.6666667 s, and an event written as 0.666667
        // still fits.
        if (!(*v >= 0 && *v <= state.Length() + 1e-6))
          return Fail(TomlFile::LineOf(*time),
                      "event time " + std::to_string(*v) + " is outside the clip");
        e.Time = static_cast<float>(*v);
      } else {
        return Fail(TomlFile::LineOf(*time), "event time must be seconds or \"end\"");
      }
      const auto call = (*t)["call"].value<std::string>();
      if (!call || call->empty()) return Fail(e.Line, "an event needs the name of what it calls");
      e.Function = *call;
      state.Events.push_back(std::move(e));
    }
    // Stable, so events with equal times stay in file order.
    std::stable_sort(state.Events.begin(), state.Events.end(),
                     [](const auto& a, const auto& b) { return a.Time < b.Time; });
    return true;
  }

  // Reads each state's rate and frames before its events, which depend on both. State indices
  // follow the sorted names, as with parameters, so the default has to be named by the file and
  // cannot be taken from the first table written.
  bool ReadStates(const toml::table& root, AnimatorController& out) {
    const toml::node* node = root.get("states");
    const toml::table* table = node ? node->as_table() : nullptr;
    if (!table || table->empty())
      return Fail(node ? TomlFile::LineOf(*node) : 1, "no [states.NAME] table");
    for (const auto& [key, value] : *table) {
      AnimationState state;
      state.Name = std::string(key.str());
      const toml::table* t = value.as_table();
      if (!t) return Fail(TomlFile::LineOf(value), "state '" + state.Name + "' must be a table");
      if (!OnlyKeys(*t, {"frames", "fps", "loop", "events"}, "state '" + state.Name + "'"))
        return false;
      if (const toml::node* fps = t->get("fps")) {
        // Asking for a double also accepts a TOML integer, so 12 and 12.0 mean the same.
        const auto v = fps->value<double>();
        // Written so that nan fails too: it, like a rate that becomes 0 as a float, would make
        // every frame index undefined.
        if (!v || !(*v >= MIN_FPS && *v <= MAX_FPS))
          return Fail(TomlFile::LineOf(*fps), "fps must be a number from 0.01 to 1000");
        state.FramesPerSecond = static_cast<float>(*v);
      }
      if (const toml::node* loop = t->get("loop")) {
        const auto v = loop->value<bool>();
        if (!v) return Fail(TomlFile::LineOf(*loop), "loop must be true or false");
        state.Loop = *v;
      }
      const toml::node* frames = t->get("frames");
      if (!frames) return Fail(TomlFile::LineOf(value), "state '" + state.Name + "' has no frames");
      if (!ReadFrames(*frames, state)) return false;
      if (state.FrameNames.empty())
        return Fail(TomlFile::LineOf(*frames), "state '" + state.Name + "' has an empty clip");
      if (const toml::node* events = t->get("events"))
        if (!ReadEvents(*events, state)) return false;
      out.States.push_back(std::move(state));
    }
    return true;
  }

  // Returns a state's index, ANY_STATE, or -2 once a failure is recorded. The failure value cannot
  // be -1, because that is ANY_STATE and valid for "from". `line` is reported only when the key is
  // absent and has no position of its own.
  int StateIndex(const AnimatorController& c, const toml::node* node, const char* what, int line,
                 bool allowAny) {
    const auto name = node ? node->value<std::string>() : std::nullopt;
    if (!name) {
      Fail(node ? TomlFile::LineOf(*node) : line, std::string("a transition needs '") + what + "'");
      return -2;
    }
    // Tested before the lookup, so in "from" the word always means any state, even if a state has
    // that name. In "to" and "default" it is looked up like any other name.
    if (allowAny && *name == "any") return AnimatorController::ANY_STATE;
    const int index = c.FindState(*name);
    if (index < 0) Fail(TomlFile::LineOf(*node), "no state named '" + *name + "'");
    return index < 0 ? -2 : index;
  }

  // Resolves names to indices, so parameters and states must be complete and must not be reordered
  // afterwards. The final partition sets the priority: transitions written as A to B, any to C, B
  // to A, any to D end up as any to C, any to D, A to B, B to A.
  bool ReadTransitions(const toml::table& root, AnimatorController& out) {
    const toml::node* node = root.get("transitions");
    if (!node) return true;
    const toml::array* list = node->as_array();
    if (!list) return Fail(TomlFile::LineOf(*node), "transitions must be [[transitions]] tables");
    for (const toml::node& item : *list) {
      const toml::table* t = item.as_table();
      if (!t) return Fail(TomlFile::LineOf(item), "a transition must be a table");
      if (!OnlyKeys(*t, {"from", "to", "when", "after_end", "self"}, "a transition")) return false;
      AnimatorTransition tr;
      tr.Line = TomlFile::LineOf(item);
      tr.From = StateIndex(out, t->get("from"), "from", tr.Line, true);
      if (tr.From == -2) return false;
      tr.To = StateIndex(out, t->get("to"), "to", tr.Line, false);
      if (tr.To == -2) return false;
      if (const toml::node* when = t->get("when")) {
        const toml::array* conditions = when->as_array();
        if (!conditions)
          return Fail(TomlFile::LineOf(*when), "when must be a list of parameter names");
        for (const toml::node& c : *conditions) {
          auto name = c.value<std::string>();
          if (!name || name->empty())
            return Fail(TomlFile::LineOf(c), "a condition must be a name");
          AnimatorCondition cond;
          // "!open" becomes the parameter "open" with a required value of false.
          if ((*name)[0] == '!') {
            cond.Value = false;
            name = name->substr(1);
          }
          cond.Parameter = out.FindParameter(*name);
          if (cond.Parameter < 0)
            return Fail(TomlFile::LineOf(c), "no parameter named '" + *name + "'");
          const auto kind = out.Parameters[static_cast<std::size_t>(cond.Parameter)].Kind;
          if (kind == AnimatorParameterKind::Trigger && !cond.Value)
            return Fail(TomlFile::LineOf(c), "trigger '" + *name + "' cannot be negated");
          tr.Conditions.push_back(cond);
        }
      }
      // The pointers lead into the local `tr`, so this has to finish before `tr` is moved into the
      // list. A flag left out keeps its false.
      for (const auto& [flag, field] :
           {std::pair{"after_end", &tr.AfterEnd}, {"self", &tr.AllowSelf}}) {
        if (const toml::node* f = t->get(flag)) {
          const auto v = f->value<bool>();
          if (!v) return Fail(TomlFile::LineOf(*f), std::string(flag) + " must be true or false");
          *field = *v;
        }
      }
      out.Transitions.push_back(std::move(tr));
    }
    // Any-state transitions go first; file order within each group.
    std::stable_partition(out.Transitions.begin(), out.Transitions.end(),
                          [](const auto& a) { return a.From == AnimatorController::ANY_STATE; });
    return true;
  }

  // Every null return follows a recorded Fail, which is where LoadText gets its message.
  std::shared_ptr<AnimatorController> Read(std::string_view text) {
    toml::table root;
    if (auto failure = TomlFile::Parse(text, path, root)) {
      Fail(failure->Line, std::move(failure->Reason));
      return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->Name = path;
    if (!OnlyKeys(root, {"default", "parameters", "states", "transitions"}, "the controller"))
      return nullptr;
    // Both lists must be filled before the default and the transitions are looked up in them.
    if (!ReadParameters(root, *controller) || !ReadStates(root, *controller)) return nullptr;
    const toml::node* def = root.get("default");
    if (!def) {
      Fail(1, "no default state (default = \"NAME\")");
      return nullptr;
    }
    // "any" is not accepted as a wildcard here, so a negative result can only be the failure
    // value.
    controller->DefaultState = StateIndex(*controller, def, "default", 1, false);
    if (controller->DefaultState < 0) return nullptr;
    if (!ReadTransitions(root, *controller)) return nullptr;
    return controller;
  }

 private:
  std::string path;
  // When false, SpriteLibrary is never asked and every entry of Frames is null, so a controller
  // can be read with no sprites loaded.
  bool resolve;
  // Never cleared once set, so a Reader serves a single text.
  std::optional<AssetError> error;
};

}  // namespace

// The path, as a string, becomes both the controller's Name and the source given in errors.
std::shared_ptr<AnimatorController> AnimatorControllerLoader::LoadFile(
    const std::filesystem::path& path, AssetError& error, bool resolveSprites) {
  std::string text;
  if (auto failure = TomlFile::Read(path, text)) {
    error = std::move(*failure);
    return nullptr;
  }
  return LoadText(text, path.string(), error, resolveSprites);
}

std::shared_ptr<AnimatorController> AnimatorControllerLoader::LoadText(std::string_view text,
                                                                       std::string_view sourceName,
                                                                       AssetError& error,
                                                                       bool resolveSprites) {
  // A new Reader for each call, so no error carries over from an earlier text. `error` is written
  // only on failure; after a success it still holds whatever the caller had in it.
  Reader reader{std::string(sourceName), resolveSprites};
  auto controller = reader.Read(text);
  // Failed() is asked first because Error() needs a recorded problem; the fallback gives the
  // caller a filled error in either case.
  if (!controller)
    error = reader.Failed() ? reader.Error() : AssetError{std::string(sourceName), 0, "unreadable"};
  return controller;
}

}  // namespace Engine
