// stackstep-soak: random play on every screen, headless, with the game's invariants checked after
// every frame; and a kill test of the store, a saving game killed with SIGKILL at random moments.
//
//   stackstep-soak [--seed N] [--frames N]     random play; exit 1 naming the seed and frame
//   stackstep-soak --kills N [--seed N]        N kills of a saving child; exit 1 on a bad store
#include <unistd.h>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "common/ButtonController.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderAssets.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/rules/Board.h"
#include "game/stage/StageManager.h"
#include "scenes/editor/EditorScene.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/GameSceneDump.h"
#include "scenes/select/SelectScene.h"
#include "scenes/shared/GameSceneOptions.h"
#include "scenes/shared/StageCatalogue.h"
#include "scenes/title/TitleScene.h"
#include "tools/soak/KillTest.h"
#include "tools/soak/RandomPlayer.h"
#include "tools/soak/SoakInvariants.h"

namespace {

// `Saver` wins over `Kills`, and a `Kills` above zero over random play, which is what runs when
// neither is given.
struct Options {
  std::uint64_t Seed = 1;
  long Frames = 20000;
  long Kills = 0;
  // Set for the child that KillTest::Run starts, together with `DataDir`; random play reads
  // `DataDir` too.
  bool Saver = false;
  std::string DataDir;
};

// The whole text must be the number: "12x", " 12" and "" all fail, and so does "-1" for the
// unsigned seed. After a failure `out` may still have changed, as "12x" leaves 12 in it.
template <class T>
bool Number(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : "";
    bool ok = true;
    if (flag == "--seed") {
      ok = Number(value, o.Seed), ++i;
    } else if (flag == "--frames") {
      // The comma steps past the value whether or not it passed, so `--frames -5` is reported as
      // '-5' and not by its flag.
      ok = Number(value, o.Frames) && o.Frames >= 0, ++i;
    } else if (flag == "--kills") {
      ok = Number(value, o.Kills) && o.Kills >= 0, ++i;
    } else if (flag == "--data-dir") {
      o.DataDir = value, ok = *value != '\0', ++i;
    } else if (flag == "--saver") {
      o.Saver = true;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "stackstep-soak: bad argument '%s'\n", argv[i]);
      return false;
    }
  }
  return true;
}

// Climbs from the executable's folder to the first one that holds assets/stages: a program in
// /b/tools tries /b/tools, then /b. The root itself is not tried. If nothing is found, or the link
// cannot be read, the result is relative to the working directory.
std::filesystem::path AssetsDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "assets";
  // The build tree's copy sits one folder above the tools.
  for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path())
    if (std::filesystem::is_directory(dir / "assets" / "stages", ec)) return dir / "assets";
  return "assets";
}

// Returns 1 for a failed setup as well as for a finding, 0 when all frames pass. Assets, stage
// catalogue and store come first, so a failure there ends the run before a runtime exists.
int Play(const Options& options) {
  const std::filesystem::path assets = AssetsDirectory();
  if (auto error = Engine::LoadRenderAssets(assets)) {
    std::fprintf(stderr, "stackstep-soak: %s\n", error->Message().c_str());
    return 1;
  }
  for (const char* folder : {"sounds", "music"})
    if (!Engine::ClipLibrary::LoadDirectory(assets / folder).empty()) return 1;
  Scenes::GameSceneOptions gameOptions;
  gameOptions.AssetDir = assets;
  if (!Scenes::StageCatalogue::Get(gameOptions)) return 1;

  // The process id keeps runs side by side from sharing a store.
  const std::string dataDir = options.DataDir.empty()
                                  ? (std::filesystem::temp_directory_path() /
                                     ("stackstep-soak-" + std::to_string(::getpid())))
                                        .string()
                                  : options.DataDir;
  if (auto error = Engine::PreferenceStore::I().Open(dataDir)) {
    std::fprintf(stderr, "stackstep-soak: %s\n", error->c_str());
    return 1;
  }

  // Any error the game logs is a finding: normal play, however wild, logs none.
  std::string firstError;
  Engine::Log::SetQuiet(true);
  // Only the first message is kept, as later ones may just follow from it. The sink is in place
  // before the scenes load, so an error logged during loading is reported at frame 1.
  Engine::Log::SetErrorSink([&](const std::string& message) {
    if (firstError.empty()) firstError = message;
  });

  int status = 0;
  {
    // The inner block destroys the runtime while the sink and `firstError` still exist, so an
    // error logged on the way down has somewhere to go.
    Engine::Runtime runtime(std::make_unique<Engine::HeadlessPlatform>());
    runtime.Mixer().SetMuted(true);
    Soak::RandomPlayer player(options.Seed);
    // The hook holds a reference to `player`, so no Step may run once `player` is gone.
    runtime.AddInputHook([&](Engine::InputState& input, float) { player.Feed(input); });
    Common::ButtonController::BindGameKeys();
    Scenes::GameScene::Register(runtime.Scenes(), gameOptions);
    Scenes::TitleScene::Register(runtime.Scenes(), gameOptions);
    Scenes::SelectScene::Register(runtime.Scenes(), gameOptions);
    Scenes::EditorScene::Register(runtime.Scenes());
    // Loaded by name, so the scenes must be registered by now.
    runtime.Scenes().LoadSceneImmediately("Title");

    Soak::SoakInvariants invariants(Engine::PreferenceStore::I().FilePath());
    // The last inputs and states, to tell how a finding came about.
    std::deque<std::string> recent;
    std::string lastState;
    std::set<std::string> scenes;
    std::set<int> stages;
    for (long frame = 1; frame <= options.Frames; ++frame) {
      runtime.Step();
      std::string state(Game::GameManager::GameStateHandler::StateName(
          Game::GameManager::GameStateHandler::Current()));
      // Waits are left out, so the 16 entries kept usually reach back much further than 16 frames.
      // The input goes in ahead of a state change on the same frame, so the list reads cause
      // first.
      if (!player.LastAction().empty())
        recent.push_back(std::to_string(frame) + " " + player.LastAction());
      if (state != lastState) recent.push_back(std::to_string(frame) + " state " + state);
      lastState = state;
      scenes.insert(runtime.Scenes().ActiveSceneName());
      // Ids of 0 and below are not counted as stages; the set counts a stage played twice once.
      if (Game::Stage::StageManager::CurrentStageId() > 0)
        stages.insert(Game::Stage::StageManager::CurrentStageId());
      while (recent.size() > 16) recent.pop_front();
      std::optional<std::string> broken = invariants.Check(frame);
      // A broken invariant takes precedence: an error logged on the same frame is then not
      // printed.
      if (!broken && !firstError.empty()) broken = "error logged: " + firstError;
      if (broken) {
        std::fprintf(stderr, "stackstep-soak: seed %llu, frame %ld: %s\n",
                     static_cast<unsigned long long>(options.Seed), frame, broken->c_str());
        std::fprintf(stderr, "  on the %s screen\n", runtime.Scenes().ActiveSceneName().c_str());
        for (const std::string& line : recent) std::fprintf(stderr, "  %s\n", line.c_str());
        for (const std::string& line : Scenes::GameSceneDump::Lines())
          std::fprintf(stderr, "  %s\n", line.c_str());
        if (const Game::Rules::Board* board = Game::Stage::StageManager::Board())
          for (const std::string& row : board->Rows())
            std::fprintf(stderr, "  board %s\n", row.c_str());
        // Leaves the loop instead of returning, so that the runtime, the sink and the temporary
        // folder are still cleaned up below.
        status = 1;
        break;
      }
    }
    std::string seen;
    for (const std::string& scene : scenes) seen += (seen.empty() ? "" : " ") + scene;
    if (status == 0)
      std::printf(
          "stackstep-soak: seed %llu, %ld frames clean: %llu taps, %llu button presses, %llu "
          "keys, %llu pad presses, at most %d characters at once; screens %s; %zu stages; %ld "
          "frames matched against the "
          "rules core\n",
          static_cast<unsigned long long>(options.Seed), options.Frames,
          static_cast<unsigned long long>(player.Taps()),
          static_cast<unsigned long long>(player.Presses()),
          static_cast<unsigned long long>(player.Keys()),
          static_cast<unsigned long long>(player.PadPresses()), invariants.MostCharacters(),
          seen.c_str(), stages.size(), invariants.RulesChecks());
  }
  // The sink refers to `firstError`, which ends with this function; a later error would otherwise
  // be written to a dead string.
  Engine::Log::SetErrorSink(nullptr);
  // Only the folder made for this run is deleted, after a finding too; one given with --data-dir
  // is kept.
  if (options.DataDir.empty()) std::filesystem::remove_all(dataDir);
  return status;
}

}  // namespace

// Exit code 2 means bad arguments, which sets them apart from the 1 of a finding or a failed
// setup.
int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return 2;
  if (options.Saver) return Soak::KillTest::RunSaver(options.DataDir);
  // argv[0] is handed to execl, which does not search PATH, so it must be a path that works from
  // the current directory.
  if (options.Kills > 0) return Soak::KillTest::Run(argv[0], options.Kills, options.Seed);
  return Play(options);
}
