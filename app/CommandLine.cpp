/*
 * Turns the program's arguments into a filled options struct or one error message, and prints the
 * help from the same table that drives the parsing. Each table row holds a flag's spelling, its
 * value's placeholder, its help text and a function that checks the value and stores it. The
 * parser splits an argument, looks up its row and calls that function, stopping at the first
 * refusal. Rules that involve two flags run after the loop, so the flags may come in either order.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <functional>

namespace App {

namespace {

struct Flag {
  std::string_view name;
  std::string_view value;  // empty: takes no value
  std::string_view help;
  // Stores the value in the options and returns an empty string, or returns the message to show
  // when the value is refused. Flags without a value receive an empty view and ignore it.
  std::function<std::string(CommandLineOptions&, std::string_view)> apply;
};

// True only when the whole text is one number that fits T. from_chars stops at the first character
// it cannot use, so "12px" parses 12 but leaves `end` short of the text's end and fails; empty
// text and overflow fail through `ec`.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Returns the empty string that means success, so a row can use it directly as its result. An
// empty value is accepted and leaves the field as if the flag had not been given.
std::string Text(std::string& field, std::string_view value) {
  field = std::string(value);
  return {};
}

// Built on the first call and shared afterwards, which lets Parse keep a pointer to a row. The
// order of the rows is the order in the help text.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", "", "print this help and exit",
       [](CommandLineOptions& o, std::string_view) { return o.Help = true, std::string(); }},
      {"--version", "", "print the version and exit",
       [](CommandLineOptions& o, std::string_view) { return o.Version = true, std::string(); }},
      {"--window", "WxH", "window size in pixels (default 540x960)",
       [](CommandLineOptions& o, std::string_view v) {
         // For "540x960" the x is at 3, giving "540" and "960". "540x" leaves an empty second half
         // and "540x960x2" leaves trailing text, so both are refused before the options are
         // touched.
         const auto x = v.find('x');
         Engine::Vector2Int size;
         if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), size.x) ||
             !ParseNumber(v.substr(x + 1), size.y) || size.x <= 0 || size.y <= 0)
           return std::string("--window wants WIDTHxHEIGHT, e.g. 540x960");
         o.WindowSize = size;
         return std::string();
       }},
      {"--fullscreen", "", "start in full screen (F11 toggles)",
       [](CommandLineOptions& o, std::string_view) { return o.Fullscreen = true, std::string(); }},
      {"--mute", "", "no sound",
       [](CommandLineOptions& o, std::string_view) { return o.Mute = true, std::string(); }},
      {"--reduced-motion", "", "no glitch, shakes, flashes or drifting clouds; plain fades",
       [](CommandLineOptions& o, std::string_view) {
         return o.ReducedMotion = true, std::string();
       }},
      {"--ui-size", "PERCENT", "the interface's size for this run: 100, 125 or 150",
       [](CommandLineOptions& o, std::string_view v) {
         int n = 0;
         // Zero is refused with the rest, which leaves it free for main to pass on as "not given".
         if (!ParseNumber(v, n) || (n != 100 && n != 125 && n != 150))
           return std::string("--ui-size wants 100, 125 or 150");
         o.UiSize = n;
         return std::string();
       }},
      {"--data-dir", "DIR", "where the preference store lives (default $XDG_DATA_HOME/stackstep)",
       [](CommandLineOptions& o, std::string_view v) {
         // An empty value would fall back on the player's real store without a word.
         if (v.empty()) return std::string("--data-dir wants a directory, not an empty name");
         return Text(o.DataDir, v);
       }},
      {"--headless", "", "no window, no GL, no audio device; fixed 1/60 s frames",
       [](CommandLineOptions& o, std::string_view) { return o.Headless = true, std::string(); }},
      {"--fixed-step", "", "in a window too, every frame is 1/60 s: a script's screenshots repeat",
       [](CommandLineOptions& o, std::string_view) { return o.FixedStep = true, std::string(); }},
      {"--frames", "N", "quit after N frames",
       [](CommandLineOptions& o, std::string_view v) {
         long n = 0;
         // 0 is a real budget, distinct from an unset one, which sets no limit.
         if (!ParseNumber(v, n) || n < 0) return std::string("--frames wants a whole number >= 0");
         o.Frames = n;
         return std::string();
       }},
      {"--screenshot", "FILE.png", "write the last frame to FILE.png before quitting",
       [](CommandLineOptions& o, std::string_view v) { return Text(o.Screenshot, v); }},
      {"--script", "FILE", "timed input: presses, taps, keys, waits, checks",
       [](CommandLineOptions& o, std::string_view v) { return Text(o.Script, v); }},
      {"--trace", "FILE", "one line per event to FILE (- for standard output)",
       [](CommandLineOptions& o, std::string_view v) { return Text(o.Trace, v); }},
      {"--open", "CODE", "start on the stage a share code stands for",
       [](CommandLineOptions& o, std::string_view v) { return Text(o.Open, v); }},
      {"--scene", "NAME", "start on another screen (Title, Select, Game, Thanks, Editor)",
       [](CommandLineOptions& o, std::string_view v) { return Text(o.Scene, v); }},
      {"--stage", "FILE", "play one stage file; on a scratch store unless --data-dir",
       [](CommandLineOptions& o, std::string_view v) { return Text(o.Stage, v); }},
      {"--stage-id", "N", "the stage id --stage stands for (default 4)",
       [](CommandLineOptions& o, std::string_view v) {
         int n = 0;
         if (!ParseNumber(v, n) || n < 1) return std::string("--stage-id wants a stage id >= 1");
         o.StageId = n;
         return std::string();
       }},
      {"--catalogue", "FILE", "replace the built-in stage list",
       [](CommandLineOptions& o, std::string_view v) { return Text(o.Catalogue, v); }},
      {"--watch", "", "reload the --stage file when it changes on disk",
       [](CommandLineOptions& o, std::string_view) { return o.Watch = true, std::string(); }},
  };
  return flags;
}

}  // namespace

// A flag given twice keeps its later value. On an error the options read so far stay in the
// result, so check Ok() before using them.
CommandLineResult CommandLine::Parse(const std::vector<std::string_view>& arguments) {
  CommandLineResult result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::string_view name = argument;
    std::optional<std::string_view> inlineValue;
    // Only the first '=' splits, so "--trace=a=b" gives the value "a=b". "--mute=" still counts as
    // carrying a value, though an empty one, and is refused below.
    if (const auto eq = argument.find('=');
        argument.starts_with("--") && eq != std::string_view::npos) {
      name = argument.substr(0, eq);
      inlineValue = argument.substr(eq + 1);
    }
    const Flag* flag = nullptr;
    for (const Flag& f : Flags())
      if (f.name == name) flag = &f;
    if (!flag) {
      result.Error = "unknown option '" + std::string(argument) + "'";
      return result;
    }
    std::string_view value;
    if (!flag->value.empty()) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < arguments.size()) {
        // The next argument is taken whatever it looks like, even with leading dashes; advancing
        // `i` keeps it from being read as a flag itself.
        value = arguments[++i];
      } else {
        result.Error = std::string(name) + " needs " + std::string(flag->value);
        return result;
      }
    } else if (inlineValue) {
      result.Error = std::string(name) + " takes no value";
      return result;
    }
    if (std::string error = flag->apply(result.Options, value); !error.empty()) {
      result.Error = error;
      return result;
    }
  }
  // This check needs an empty Stage and the next a filled one, so neither can overwrite the
  // other's message.
  if (result.Options.Watch && result.Options.Stage.empty()) result.Error = "--watch needs --stage";
  if (!result.Options.Open.empty() && !result.Options.Stage.empty())
    result.Error = "--open and --stage each choose the stage: give one of them";
  return result;
}

// Skips the program name. The views point into argv, but the options and errors hold their own
// copies.
CommandLineResult CommandLine::Parse(int argc, char** argv) {
  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return Parse(arguments);
}

std::string CommandLine::HelpText() {
  std::string text = "Usage: stackstep [OPTION]...\nA grid puzzle of stacking clones.\n\n";
  for (const Flag& f : Flags()) {
    std::string left = "  " + std::string(f.name);
    if (!f.value.empty()) left += " " + std::string(f.value);
    // Pads to column 26 so the descriptions line up: "  --window WxH" is 14 characters and gets 12
    // spaces. A longer left side gets two spaces instead, so it never runs into its help.
    if (left.size() < 26)
      left.resize(26, ' ');
    else
      left += "  ";
    text += left + std::string(f.help) + "\n";
  }
  text +=
      "\nExit status:\n"
      "  0  fine\n"
      "  1  a broken asset, an unusable data folder, a failed script check or screenshot\n"
      "  2  a bad command line\n"
      "  3  no display or no OpenGL\n"
      "  4  the save at quit failed (a full disk, say): progress since the last good save is "
      "lost\n";
  return text;
}

std::string CommandLine::DefaultDataDir() {
  // An empty variable fails the '/' test as well, since its first character is the terminator, and
  // falls through to HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::string(xdg) + "/stackstep";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/stackstep";
  return "stackstep-data";
}

}  // namespace App
