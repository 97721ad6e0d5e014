#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputState;
class Runtime;

/// Plays a `--script` file: timed pointer and key input through the same paths as a real device,
/// checks, screenshots and dumps. One command a line, `#` starts a comment, blank lines are
/// skipped; the commands run on game time:
///
///   wait SECONDS        continue SECONDS later (time carries its remainder to the next wait)
///   frames N            continue N frames later
///   press ACTION        pointer-down on the on-screen button bound to ACTION, up and click one
///                       frame later (ACTION is the rest of the line: "left", "stage 3", ...)
///   hold ACTION         pointer-down on ACTION's button, kept down
///   release ACTION      pointer-up (and click if still on it) of a held ACTION
///   tap X Y             pointer-down at X Y, pointer-up one frame later
///   down X Y / up X Y   one pointer-down / pointer-up at X Y
///   key NAME            key down, released one frame later (names: see KeyNames)
///   pad BUTTON          gamepad button down, or the left stick pushed all the way, released
///                       one frame later (names: see KeyNames::ParsePad and ParseStick)
///   screenshot FILE     saves the last drawn frame as a PNG: what a dump in its place prints
///   dump                writes the lines of the dump provider to the output
///   expect-scene NAME   the active scene is NAME
///   expect-state NAME   the state provider answers NAME
///   quit                ends the run with status 0
///
/// X Y are layout units (1080 x 1920, origin top-left). Every input command takes one frame: the
/// next command runs in the frame after it. A failed expect-*, a button that is not on screen or a
/// held action that is not held ends the run with status 1 and a message "FILE:LINE: reason";
/// unknown commands and malformed arguments are found when the file is loaded, with the same
/// kind of message. A script that runs out of commands without `quit` leaves the game running.
class ScriptPlayer {
 public:
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  /// Parses `path`; null with `error` set ("FILE:LINE: reason") when it cannot be read or parsed.
  static std::unique_ptr<ScriptPlayer> LoadFile(const std::filesystem::path& path,
                                                std::string& error);
  /// Parses script text; `sourceName` stands for the file in messages.
  static std::unique_ptr<ScriptPlayer> LoadText(std::string_view text, std::string sourceName,
                                                std::string& error);

  /// Hooks the player into `runtime`'s frame: phase 1 for input (Runtime::AddInputHook) and the
  /// frame end for screenshots (a script that takes any keeps the platform's frames readable).
  /// The hooks stop by themselves when this player is destroyed.
  void Attach(Runtime& runtime);

  /// The game state's name for expect-state (required by that command).
  void SetStateProvider(std::function<std::string()> provider);
  /// The active scene's name for expect-scene; the scene manager's active scene when not set.
  void SetSceneProvider(std::function<std::string()> provider);
  /// The lines that `dump` writes (required by that command).
  void SetDumpProvider(std::function<std::vector<std::string>()> provider);
  /// Where dump lines go; standard output when not set.
  void SetOutput(std::function<void(const std::string&)> output);

  /// Runs this frame's part of the script; the input hook calls it with the frame's delta.
  void Step(InputState& input, float deltaTime);
  /// Frame end, after the frame was drawn: takes a screenshot asked for before the first frame
  /// was drawn (Attach hooks it in).
  void EndFrame();

  /// Whether a command failed (a bad line, an expectation not met); the run then ends.
  bool Failed() const;
  /// 1 after a failure, 0 otherwise.
  int ExitCode() const;
  /// After `quit` or a failure: the app should end its loop.
  bool QuitRequested() const;
  /// Every command has run (and no quit came).
  bool Finished() const;
  /// The failure message ("FILE:LINE: reason"), empty while nothing failed.
  const std::string& FailureMessage() const;
  /// The number of commands parsed.
  std::size_t CommandCount() const;

 private:
  struct State;
  explicit ScriptPlayer(std::shared_ptr<State> state);
  std::shared_ptr<State> state;
};

}  // namespace Engine
