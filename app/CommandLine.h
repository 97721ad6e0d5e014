#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace App {

/// Every flag of the command line, parsed; empty strings and unset optionals mean "not given".
struct CommandLineOptions {
  bool Help = false;
  bool Version = false;
  bool Headless = false;
  /// `--fixed-step`: a real window whose frames each advance 1/60 s, so a script repeats exactly.
  bool FixedStep = false;
  /// `--frames N`: stop after N frames; runs until the window closes (or the script quits) unset.
  std::optional<long> Frames;
  std::string Screenshot;
  std::optional<Engine::Vector2Int> WindowSize;
  bool Fullscreen = false;
  bool Mute = false;
  /// `--reduced-motion`: the motion setting on for this run, whatever the store says.
  bool ReducedMotion = false;
  /// `--ui-size PERCENT`: the interface's size for this run (100, 125 or 150), whatever the store
  /// says; unset: as stored.
  std::optional<int> UiSize;
  std::string DataDir;
  std::string Scene;
  std::string Script;
  std::string Trace;
  std::string Stage;
  /// `--open CODE`: a share code to start on.
  std::string Open;
  std::optional<int> StageId;
  std::string Catalogue;
  /// `--watch`: reload the `--stage` file whenever it changes on disk.
  bool Watch = false;
};

/// What parsing gave: the options, or the reason the command line is wrong (exit status 2).
struct CommandLineResult {
  CommandLineOptions Options;
  std::string Error;
  bool Ok() const { return Error.empty(); }
};

/// Reads the flags of the stackstep binary. Both "--flag VALUE" and "--flag=VALUE" work.
class CommandLine {
 public:
  static CommandLineResult Parse(const std::vector<std::string_view>& arguments);
  static CommandLineResult Parse(int argc, char** argv);
  /// The --help text.
  static std::string HelpText();
  /// `$XDG_DATA_HOME/stackstep`, else `~/.local/share/stackstep`, else `./stackstep-data`. A
  /// relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask: it would put the
  /// store wherever the game happened to be started from.
  static std::string DefaultDataDir();
};

}  // namespace App
