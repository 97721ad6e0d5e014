/*
 * Parses a line-based script into commands and plays them into the game's input frame by frame.
 * LoadText parses the whole text before anything runs, so a bad line yields an error and no
 * player. Attach hooks the shared State into a Runtime: its Step runs with the input hooks and its
 * EndFrame takes the screenshots left for the end of the frame. Each Step first undoes the short
 * presses of the step before, then counts down a pending wait, then runs commands until one needs
 * a later frame. A failed command also sets quit, which ends the script.
 */
#include "engine/input/ScriptPlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/assets/FileReader.h"
#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/ui/internal/UiSystem.h"

namespace Engine {

namespace {
// Waits end when less than this is left, so that float frame steps land on the intended frame.
constexpr float WAIT_EPSILON = 1e-4f;

enum class Op {
  Wait,
  Frames,
  Press,
  Hold,
  Release,
  Tap,
  Down,
  Up,
  KeyPress,
  PadPress,
  Screenshot,
  Dump,
  ExpectScene,
  ExpectState,
  Quit,
};

// One parsed script line. Which of the value fields count depends on op: Wait uses number, Frames
// uses count, Tap, Down and Up use point, and the commands that take a name or path use text. The
// line number is kept for failure messages at run time.
struct Command {
  Op op = Op::Wait;
  int line = 0;
  std::string text;
  float number = 0.0f;
  int count = 0;
  Vector2 point{};
  Key key = Key::Unknown;
  GamepadButton pad = GamepadButton::South;
  /// A stick push instead of a button.
  std::optional<Vector2> stick;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The words are views into `s`, so they are valid just as long as the text behind it. Runs of
// blanks produce no empty words.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// Infinity and NaN are refused too; a wait of infinite length would never count down.
std::optional<float> ParseFloat(std::string_view s) {
  const std::optional<float> v = FloatText::Parse(s);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

// The whole word has to be a number: "12x" leaves characters over and is refused, as is a value
// too large for int.
std::optional<int> ParseInt(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Parses one non-empty, comment-free line; returns an error reason or the command.
std::optional<std::string> ParseLine(std::string_view body, Command& cmd) {
  const std::vector<std::string_view> words = Words(body);
  const std::string_view name = words[0];
  // The argument text with its inner blanks kept, so that "press stage 3" gives the single action
  // "stage 3". Cutting by the length of the name is right because the caller has trimmed the line
  // and it therefore starts with that name.
  const std::string_view rest = Trim(body.substr(name.size()));
  const std::size_t args = words.size() - 1;
  auto needArgs = [&](std::size_t n, const char* usage) -> std::optional<std::string> {
    if (args != n) return std::string("expected '") + usage + "'";
    return std::nullopt;
  };
  static const std::map<std::string_view, Op> NAMES = {
      {"wait", Op::Wait},
      {"frames", Op::Frames},
      {"press", Op::Press},
      {"hold", Op::Hold},
      {"release", Op::Release},
      {"tap", Op::Tap},
      {"down", Op::Down},
      {"up", Op::Up},
      {"key", Op::KeyPress},
      {"pad", Op::PadPress},
      {"screenshot", Op::Screenshot},
      {"dump", Op::Dump},
      {"expect-scene", Op::ExpectScene},
      {"expect-state", Op::ExpectState},
      {"quit", Op::Quit},
  };
  const auto found = NAMES.find(name);
  if (found == NAMES.end()) return "unknown command '" + std::string(name) + "'";
  cmd.op = found->second;
  switch (cmd.op) {
    case Op::Wait: {
      if (auto e = needArgs(1, "wait SECONDS")) return e;
      const auto v = ParseFloat(words[1]);
      if (!v || *v < 0)
        return "wait needs a number of seconds, not '" + std::string(words[1]) + "'";
      cmd.number = *v;
      return std::nullopt;
    }
    case Op::Frames: {
      if (auto e = needArgs(1, "frames N")) return e;
      const auto v = ParseInt(words[1]);
      if (!v || *v < 0) return "frames needs a whole number, not '" + std::string(words[1]) + "'";
      cmd.count = *v;
      return std::nullopt;
    }
    case Op::Press:
    case Op::Hold:
    case Op::Release:
      if (rest.empty()) return std::string(name) + " needs an action name";
      cmd.text = std::string(rest);
      return std::nullopt;
    case Op::Tap:
    case Op::Down:
    case Op::Up: {
      if (auto e = needArgs(2, (std::string(name) + " X Y").c_str())) return e;
      const auto x = ParseFloat(words[1]);
      const auto y = ParseFloat(words[2]);
      if (!x || !y) return std::string(name) + " needs two numbers (layout units)";
      cmd.point = {*x, *y};
      return std::nullopt;
    }
    case Op::KeyPress: {
      if (auto e = needArgs(1, "key NAME")) return e;
      const auto key = KeyNames::Parse(words[1]);
      if (!key) return "unknown key '" + std::string(words[1]) + "'";
      cmd.key = *key;
      return std::nullopt;
    }
    case Op::PadPress: {
      if (auto e = needArgs(1, "pad BUTTON")) return e;
      const auto button = KeyNames::ParsePad(words[1]);
      // The same word is tried as a button and as a stick push. It is an error only when neither
      // knows it, and Run looks at the stick first.
      cmd.stick = KeyNames::ParseStick(words[1]);
      if (!button && !cmd.stick) return "unknown gamepad button '" + std::string(words[1]) + "'";
      if (button) cmd.pad = *button;
      return std::nullopt;
    }
    case Op::Screenshot:
      if (rest.empty()) return "screenshot needs a file name";
      cmd.text = std::string(rest);
      return std::nullopt;
    case Op::ExpectScene:
    case Op::ExpectState:
      if (auto e = needArgs(1, (std::string(name) + " NAME").c_str())) return e;
      cmd.text = std::string(words[1]);
      return std::nullopt;
    case Op::Dump:
    case Op::Quit:
      if (args != 0) return std::string(name) + " takes no arguments";
      return std::nullopt;
  }
  return std::nullopt;
}
}  // namespace

// Everything a playing script changes. The player shares ownership of it, and the hooks made by
// Attach hold it weakly.
struct ScriptPlayer::State {
  std::string source;
  std::vector<Command> commands;
  std::size_t next = 0;
  int framesLeft = 0;
  float waitLeft = 0.0f;
  bool failed = false;
  bool quit = false;
  std::string failure;
  // Short presses made by the last step, let go at the start of the next one so that they last one
  // frame.
  std::vector<Key> keysToRelease;
  std::vector<GamepadButton> padsToRelease;
  bool stickToCentre = false;
  std::optional<Vector2> tapUp;
  // Maps the action of each open hold to the number QueueVirtualDown returned for it, which
  // release needs to end that same press.
  std::map<std::string, int, std::less<>> held;
  std::vector<std::pair<std::string, int>> screenshots;  // path, line
  std::function<std::string()> stateProvider;
  std::function<std::string()> sceneProvider;
  std::function<std::vector<std::string>()> dumpProvider;
  std::function<void(const std::string&)> output;

  // Setting quit along with failed is what stops the command loop in Step. The message has the
  // form source:line: reason.
  void Fail(int line, const std::string& reason) {
    failed = true;
    quit = true;
    failure = source + ":" + std::to_string(line) + ": " + reason;
    Log::Error(failure);
  }

  void Write(const std::string& text) {
    if (output) {
      output(text);
    } else {
      std::fputs((text + "\n").c_str(), stdout);
      std::fflush(stdout);
    }
  }

  // Script positions are in layout units and are converted to window pixels here. The events use
  // pointer 0, the mouse, so the mouse position is moved along with them.
  static void Push(InputState& input, PointerEvent::Kind kind, Vector2 layout) {
    const Vector2 pixel = Screen::LayoutToWindow(layout);
    input.PushPointer({kind, 0, pixel});
    input.SetMousePosition(pixel);
  }

  // Runs one command; returns true when the script must wait before the next one.
  bool Run(const Command& c, InputState& input) {
    switch (c.op) {
      case Op::Wait:
        // Adding keeps the remainder of the wait before, so errors do not pile up. With steps of
        // 0.02, a wait of 0.05 ends at -0.01, and a second wait of 0.05 then starts from 0.04 and
        // ends two steps later.
        waitLeft += c.number;
        return waitLeft > WAIT_EPSILON;
      case Op::Frames:
        framesLeft = c.count;
        return framesLeft > 0;
      case Op::Press:
        if (!InputBindings::Press(c.text))
          Fail(c.line, "no button for '" + c.text + "' is on screen");
        return OneFrame();
      case Op::Hold: {
        // A second hold would overwrite the number of the first press, which could then no longer
        // be released.
        if (held.contains(c.text)) {
          Fail(c.line, "'" + c.text + "' is already held");
          return true;
        }
        SceneObject* target = InputBindings::Resolve(c.text);
        if (!target) {
          Fail(c.line, "no button for '" + c.text + "' is on screen");
          return true;
        }
        // Unlike press, this queues just the pointer-down; the matching up comes from a later
        // release command.
        held[c.text] = Runtime::Current().Ui().QueueVirtualDown(*target);
        return OneFrame();
      }
      case Op::Release: {
        const auto it = held.find(c.text);
        if (it == held.end()) {
          Fail(c.line, "'" + c.text + "' is not held");
          return true;
        }
        Runtime::Current().Ui().QueueVirtualUp(it->second);
        held.erase(it);
        return OneFrame();
      }
      case Op::Tap:
        Push(input, PointerEvent::Kind::Down, c.point);
        // The finger lifts at the same point at the start of the next step, before further
        // commands run.
        tapUp = c.point;
        return OneFrame();
      case Op::Down:
        Push(input, PointerEvent::Kind::Down, c.point);
        return OneFrame();
      case Op::Up:
        Push(input, PointerEvent::Kind::Up, c.point);
        return OneFrame();
      case Op::KeyPress:
        input.PressKey(c.key);
        keysToRelease.push_back(c.key);
        return OneFrame();
      case Op::PadPress:
        if (c.stick) {
          input.SetLeftStick(*c.stick);
          stickToCentre = true;
          return OneFrame();
        }
        input.PressButton(c.pad);
        padsToRelease.push_back(c.pad);
        return OneFrame();
      case Op::Screenshot:
        // The last drawn frame is the moment a dump here prints; the commands after this one
        // act on the frame being made. Before the first frame there is nothing yet: then the
        // picture is the end of this frame.
        if (Runtime::HasCurrent() && Runtime::Current().FrameCount() > 0)
          Shoot(Runtime::Current().GetPlatform(), c.text, c.line);
        else
          screenshots.emplace_back(c.text, c.line);
        // Takes no frame, so the next command runs in the same step. Dump and the expect commands
        // do likewise when they succeed.
        return false;
      case Op::Dump:
        if (!dumpProvider) {
          Fail(c.line, "dump: the game gave nothing to dump");
          return true;
        }
        for (const std::string& line : dumpProvider()) Write(line);
        return false;
      case Op::ExpectScene: {
        std::string actual;
        // A provider set by the game takes precedence over the Runtime's active scene name. With
        // neither, the name stays empty and the failure message shows "none".
        if (sceneProvider)
          actual = sceneProvider();
        else if (Runtime::HasCurrent())
          actual = Runtime::Current().Scenes().ActiveSceneName();
        // A match lets the script go on at once, while a mismatch makes `failed` true and ends
        // this step.
        if (actual != c.text) Fail(c.line, "expected scene " + c.text + ", found " + Named(actual));
        return failed;
      }
      case Op::ExpectState: {
        if (!stateProvider) {
          Fail(c.line, "expect-state: the game gave no state to check");
          return true;
        }
        const std::string actual = stateProvider();
        if (actual != c.text) Fail(c.line, "expected state " + c.text + ", found " + Named(actual));
        return failed;
      }
      case Op::Quit:
        quit = true;
        return true;
    }
    return false;
  }

  static std::string Named(const std::string& s) { return s.empty() ? "none" : s; }

  // Makes the script wait for the next step, which gives the input just queued a frame of its own.
  bool OneFrame() {
    framesLeft = 1;
    return true;
  }

  void Shoot(Platform& platform, const std::string& path, int line) {
    // Writing the picture is the check's time, not the game's.
    if (Runtime::HasCurrent()) Runtime::Current().ExcuseSlowFrame();
    if (platform.SaveScreenshot(path)) return;
    // Nothing is drawn headless: a script meant for the window still runs there.
    if (!platform.IsHeadless()) Fail(line, "could not save screenshot " + path);
  }

  void EndFrame(Platform& platform) {
    // The list is taken out and emptied before any picture is saved, so each request is handled
    // once.
    auto shots = std::move(screenshots);
    screenshots.clear();
    for (const auto& [path, line] : shots) Shoot(platform, path, line);
  }

  void Step(InputState& input, float deltaTime) {
    // Releases come before new commands and before the check of quit. Without the first, "key a"
    // twice in a row would report one press, because PressKey ignores a key still held; without
    // the second, the last key of a script that quits would stay down.
    for (Key k : keysToRelease) input.ReleaseKey(k);
    keysToRelease.clear();
    for (GamepadButton b : padsToRelease) input.ReleaseButton(b);
    padsToRelease.clear();
    if (stickToCentre) {
      // Centring the stick also lets go of the d-pad button that the push had pressed.
      input.SetLeftStick({});
      stickToCentre = false;
    }
    if (tapUp) {
      Push(input, PointerEvent::Kind::Up, *tapUp);
      tapUp.reset();
    }
    if (quit) return;
    // After "frames 3" the next two steps return here and the third goes on to the commands. A
    // count of 1, as OneFrame sets, lets the very next step go on.
    if (framesLeft > 0 && --framesLeft > 0) return;
    if (waitLeft > WAIT_EPSILON) {
      waitLeft -= deltaTime;
      if (waitLeft > WAIT_EPSILON) return;
    }
    // `next` moves on before the command runs, so a command that waits is not run again when the
    // script resumes.
    while (next < commands.size() && !quit) {
      const Command& c = commands[next++];
      if (Run(c, input)) return;
    }
  }
};

ScriptPlayer::ScriptPlayer(std::shared_ptr<State> s) : state(std::move(s)) {}
ScriptPlayer::~ScriptPlayer() = default;

std::unique_ptr<ScriptPlayer> ScriptPlayer::LoadFile(const std::filesystem::path& path,
                                                     std::string& error) {
  std::string text;
  std::string reason;
  if (!FileReader::Read(path, text, reason)) {
    error = path.string() + ": " + reason;
    return nullptr;
  }
  return LoadText(text, path.string(), error);
}

std::unique_ptr<ScriptPlayer> ScriptPlayer::LoadText(std::string_view text, std::string sourceName,
                                                     std::string& error) {
  auto s = std::make_shared<State>();
  s->source = std::move(sourceName);
  int lineNumber = 0;
  std::size_t start = 0;
  // With `<=`, empty text still passes through once and gives a script without commands. A last
  // line without a newline ends at text.size(), where the breaks below leave the loop.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // A '#' starts a comment anywhere in the line, so action names and file names cannot contain
    // one.
    if (const auto hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) {
      if (end == text.size()) break;
      continue;
    }
    Command cmd;
    cmd.line = lineNumber;
    if (auto reason = ParseLine(line, cmd)) {
      error = s->source + ":" + std::to_string(lineNumber) + ": " + *reason;
      return nullptr;
    }
    s->commands.push_back(std::move(cmd));
    if (end == text.size()) break;
  }
  return std::unique_ptr<ScriptPlayer>(new ScriptPlayer(std::move(s)));
}

void ScriptPlayer::Attach(Runtime& runtime) {
  const auto& commands = state->commands;
  // Frames are kept readable only for scripts that contain a screenshot command.
  if (std::any_of(commands.begin(), commands.end(),
                  [](const Command& c) { return c.op == Op::Screenshot; }))
    runtime.GetPlatform().KeepFramesReadable(true);
  // The hooks hold the state weakly, so they do not keep it alive: once the player is destroyed,
  // they find nothing to lock and do nothing.
  std::weak_ptr<State> weak = state;
  runtime.AddInputHook([weak](InputState& input, float dt) {
    if (auto s = weak.lock()) s->Step(input, dt);
  });
  Runtime* rt = &runtime;
  runtime.AddFrameEndHook([weak, rt] {
    if (auto s = weak.lock()) s->EndFrame(rt->GetPlatform());
  });
}

void ScriptPlayer::EndFrame() {
  if (Runtime::HasCurrent()) state->EndFrame(Runtime::Current().GetPlatform());
}

void ScriptPlayer::SetStateProvider(std::function<std::string()> p) {
  state->stateProvider = std::move(p);
}
void ScriptPlayer::SetSceneProvider(std::function<std::string()> p) {
  state->sceneProvider = std::move(p);
}
void ScriptPlayer::SetDumpProvider(std::function<std::vector<std::string>()> p) {
  state->dumpProvider = std::move(p);
}
void ScriptPlayer::SetOutput(std::function<void(const std::string&)> o) {
  state->output = std::move(o);
}

// Advances the script by hand. Attach already does this through the input hook, so calling it on
// an attached player as well advances the script an extra time.
void ScriptPlayer::Step(InputState& input, float deltaTime) {
  state->Step(input, deltaTime);
}

bool ScriptPlayer::Failed() const {
  return state->failed;
}
int ScriptPlayer::ExitCode() const {
  return state->failed ? 1 : 0;
}
bool ScriptPlayer::QuitRequested() const {
  return state->quit;
}
// True once the last command has been taken, even if its wait or a key release is still pending.
// It stays false after quit or a failure, which QuitRequested reports instead.
bool ScriptPlayer::Finished() const {
  return state->next >= state->commands.size() && !state->quit;
}
const std::string& ScriptPlayer::FailureMessage() const {
  return state->failure;
}
std::size_t ScriptPlayer::CommandCount() const {
  return state->commands.size();
}

}  // namespace Engine
