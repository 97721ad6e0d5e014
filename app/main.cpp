#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/AssetLocator.h"
#include "app/CommandLine.h"
#include "app/RenderSmokeScene.h"
#include "app/ScratchFolders.h"
#include "common/ButtonController.h"
#include "common/access/AccessSettings.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Trace.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderAssets.h"
#include "game/game_manager/GameStateHandler.h"
#include "game/search/SearchRunner.h"
#include "scenes/editor/EditorScene.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/GameSceneDump.h"
#include "scenes/select/SelectScene.h"
#include "scenes/shared/GameSceneOptions.h"
#include "scenes/shared/StageCatalogue.h"
#include "scenes/thanks/ThanksScene.h"
#include "scenes/title/TitleScene.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPage.h"
#endif

namespace {

// Exit statuses: scripts and CI tell these apart.
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILURE_AT_RUN = 1;  // broken asset, failed screenshot or script check
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_NO_DISPLAY = 3;  // no window or no GL could be had
constexpr int EXIT_SAVE_FAILED =
    4;  // the save at quit failed: progress since the last good save is lost

constexpr const char* RENDER_SMOKE_SCENE = "RenderSmoke";
constexpr const char* WINDOW_ICON = "stackstep-64.png";
constexpr const char* FIRST_SCENE = "Title";
// A build without the title screen (tests of single scenes) opens on the stage to resume.
constexpr const char* FALLBACK_SCENE = "Game";

// Every line the game itself says on standard error; what it quotes from files and flags may
// hold anything.
void Say(const std::string& message) {
  std::fprintf(stderr, "stackstep: %s\n", Engine::PrintableText::Escape(message).c_str());
}

bool Report(const std::optional<Engine::AssetError>& error) {
  if (error) Say(error->Message());
  return !error;
}

// Every asset but the shaders (see main); the game refuses to start on a broken one.
bool LoadAssets(const std::filesystem::path& assets) {
  if (!Report(Engine::LoadPictureAssets(assets))) return false;
  for (const char* folder : {"sounds", "music"}) {
    const auto errors = Engine::ClipLibrary::LoadDirectory(assets / folder);
    for (const auto& error : errors) Say(error.Message());
    if (!errors.empty()) return false;
  }
  return true;
}

// The whole catalogue, with the author's stage file in it, like every other asset: a broken stage
// or a --stage-id past the catalogue stops the game here, not on an empty screen later.
bool LoadStages(const Scenes::GameSceneOptions& gameOptions) {
  std::vector<std::string> errors;
  if (Scenes::StageCatalogue::Get(gameOptions, &errors)) return true;
  for (const std::string& error : errors) Say(error);
  return false;
}

std::unique_ptr<Engine::Platform> MakePlatform(const App::CommandLineOptions& options,
                                               const std::filesystem::path& assets,
                                               std::string& error, bool& noDisplay) {
  if (options.Headless) return std::make_unique<Engine::HeadlessPlatform>();
  Engine::SdlPlatformOptions sdl;
  // Drawn at build time from the game's own sprites; a missing one only costs the window its
  // icon.
  const auto icon = assets / "icons" / WINDOW_ICON;
  if (auto image = Engine::PixelImage::LoadPng(icon.string())) sdl.Icon = std::move(*image);
  if (options.WindowSize) sdl.WindowSize = *options.WindowSize;
  sdl.Fullscreen = options.Fullscreen;
  sdl.FixedStep = options.FixedStep;
  sdl.Mute = options.Mute;
  return Engine::SdlPlatform::Create(sdl, &error, &noDisplay);
}

Scenes::GameSceneOptions GameOptions(const App::CommandLineOptions& options,
                                     const std::filesystem::path& assets) {
  Scenes::GameSceneOptions game;
  game.AssetDir = assets;
  if (!options.Catalogue.empty()) game.CatalogueFile = options.Catalogue;
  if (!options.Stage.empty()) game.StageFile = options.Stage;
  if (options.StageId) game.StageIdOverride = *options.StageId;
  game.WatchStageFile = options.Watch;
  return game;
}

// An author's `--stage` run plays on a store of its own, thrown away at the end, so trying a
// stage never moves the player's real progress. Null when the folder cannot be made.
std::optional<std::filesystem::path> MakeScratchDataDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / App::ScratchFolders::Pattern(::getpid())).string();
  if (!::mkdtemp(pattern.data())) return std::nullopt;
  return std::filesystem::path(pattern);
}

// Dump lines are trace lines ("grid ...", "owner ...") when tracing, plain lines otherwise.
void WriteDumpLine(const std::string& line) {
  if (!Engine::Trace::Enabled()) {
    std::printf("%s\n", line.c_str());
    return;
  }
  const auto space = line.find(' ');
  Engine::Trace::Line(line.substr(0, space),
                      space == std::string::npos ? std::string() : line.substr(space + 1));
}

// Runs the game until the window closes, the frame budget is spent or the script ends it.
int Run(const App::CommandLineOptions& options, const Scenes::GameSceneOptions& gameOptions,
        std::unique_ptr<Engine::Platform> platform) {
#ifdef __EMSCRIPTEN__
  // In a browser this function's stack frame is given up when the page's loop takes over (see
  // WebPage::RunMainLoop) while the loop goes on using the runtime: it lives on the heap, for as
  // long as the page.
  Engine::Runtime& runtime = *new Engine::Runtime(std::move(platform));
#else
  Engine::Runtime runtime(std::move(platform));
#endif
  if (options.Mute) runtime.Mixer().SetMuted(true);
  if (!options.Screenshot.empty()) runtime.GetPlatform().KeepFramesReadable(true);
#ifndef __EMSCRIPTEN__
  // A window's frames must never wait for a long search; a headless run stays frame-exact.
  if (!options.Headless)
    Game::Search::SearchRunner::SetMode(Game::Search::SearchRunner::Mode::Worker);
#endif

  std::unique_ptr<Engine::ScriptPlayer> script;
  if (!options.Script.empty()) {
    std::string error;
    script = Engine::ScriptPlayer::LoadFile(options.Script, error);
    if (!script) {
      Say(error);
      return EXIT_FAILURE_AT_RUN;
    }
    script->SetStateProvider([] {
      return std::string(Game::GameManager::GameStateHandler::StateName(
          Game::GameManager::GameStateHandler::Current()));
    });
    script->SetDumpProvider(Scenes::GameSceneDump::Lines);
    script->SetOutput(WriteDumpLine);
    script->Attach(runtime);
  }

  // The store is open and the platform knows the system's wishes: the language and the motion
  // setting are settled before the first screen is built.
  Common::Access::AccessSettings::Start(runtime.GetPlatform().SystemLocale(),
                                        runtime.GetPlatform().PrefersReducedMotion(),
                                        options.ReducedMotion, options.UiSize.value_or(0));
  Common::ButtonController::BindGameKeys();
  Engine::SceneManager& scenes = runtime.Scenes();
  Scenes::GameScene::Register(scenes, gameOptions);
  Scenes::TitleScene::Register(scenes, gameOptions);
  Scenes::SelectScene::Register(scenes, gameOptions);
  Scenes::ThanksScene::Register(scenes, gameOptions);
  Scenes::EditorScene::Register(scenes);
  scenes.RegisterScene(RENDER_SMOKE_SCENE, App::BuildRenderSmokeScene);
  std::string first = options.Scene;
  // An author's stage file is played at once, on the game screen; so is a shared code.
  if (first.empty() && !options.Stage.empty()) first = FALLBACK_SCENE;
  if (first.empty() && !options.Open.empty()) first = Scenes::EditorScene::OpenCode(options.Open);
  if (first.empty()) first = scenes.IsRegistered(FIRST_SCENE) ? FIRST_SCENE : FALLBACK_SCENE;
  if (scenes.IsRegistered(first)) {
    scenes.LoadSceneImmediately(first);
  } else if (!options.Scene.empty()) {
    Say("unknown scene '" + first + "'");
    return EXIT_USAGE;
  }

  Engine::Platform& backend = runtime.GetPlatform();
#ifdef __EMSCRIPTEN__
  // The browser owns the loop; the page lives as long as the tab, so nothing after it runs.
  Engine::WebPage::RunMainLoop([&runtime] { runtime.Step(); });
#endif
  while (!backend.QuitRequested() && !runtime.QuitRequested() &&
         !(script && script->QuitRequested()) &&
         (!options.Frames || runtime.FrameCount() < *options.Frames))
    runtime.Step();

  // The script has already logged its failure, once, where it happened.
  if (script && script->Failed()) return script->ExitCode();
  if (!options.Screenshot.empty() && !backend.SaveScreenshot(options.Screenshot))
    return EXIT_FAILURE_AT_RUN;
  return EXIT_OK;
}

// Playing on without a usable store would lose the player's progress without a word. `loaded`
// says whether the assets loading meanwhile are all there; nothing runs before they are.
int OpenStoreAndRun(const App::CommandLineOptions& options,
                    const Scenes::GameSceneOptions& gameOptions, const std::string& dataDirOption,
                    std::future<bool>& loaded) {
  const std::string dataDir =
      dataDirOption.empty() ? App::CommandLine::DefaultDataDir() : dataDirOption;
  if (auto error = Engine::PreferenceStore::I().Open(dataDir)) {
    Say(*error);
    loaded.wait();
    return EXIT_FAILURE_AT_RUN;
  }

#ifdef __EMSCRIPTEN__
  Engine::WebPage::Install();
#endif

  std::string platformError;
  bool noDisplay = false;
  std::unique_ptr<Engine::Platform> platform =
      MakePlatform(options, gameOptions.AssetDir, platformError, noDisplay);
  if (!loaded.get()) return EXIT_FAILURE_AT_RUN;
  if (!platform) {
    Say(platformError);
    return noDisplay ? EXIT_NO_DISPLAY : EXIT_FAILURE_AT_RUN;
  }
  const int status = Run(options, gameOptions, std::move(platform));
  // After every object is gone, so what their destroy notices stored reaches the disk. The
  // screen said so while the game ran; the status says so to whoever started it.
  if (!Engine::PreferenceStore::I().SaveOnQuit()) {
    Say("progress could not be saved: " +
        Engine::PreferenceStore::I().SaveFailure().value_or("unknown"));
    if (status == EXIT_OK) return EXIT_SAVE_FAILED;
  }
  return status;
}

int Start(int argc, char** argv) {
  const App::CommandLineResult parsed = App::CommandLine::Parse(argc, argv);
  if (!parsed.Ok()) {
    Say(parsed.Error);
    std::fputs("Try 'stackstep --help'.\n", stderr);
    return EXIT_USAGE;
  }
  const App::CommandLineOptions& options = parsed.Options;
  if (options.Help) {
    std::fputs(App::CommandLine::HelpText().c_str(), stdout);
    return EXIT_OK;
  }
  if (options.Version) {
    std::printf("stackstep %s\n", STACKSTEP_VERSION);
    return EXIT_OK;
  }
  if (!options.Trace.empty()) {
    if (auto error = Engine::Trace::Open(options.Trace)) {
      Say(*error);
      return EXIT_FAILURE_AT_RUN;
    }
  }

  // Shaders before the window: the renderer builds its programs from them when it opens. The
  // other assets load meanwhile on a thread of their own, so opening the window and its GL
  // (the longest part of start-up) does not wait for them; nothing runs before both are done.
  const App::AssetLocator::Result located = App::AssetLocator::FindForThisProcess();
  if (!located.Found) {
    Say(App::AssetLocator::NotFoundMessage(located));
    return EXIT_FAILURE_AT_RUN;
  }
  const std::filesystem::path assets = *located.Found;
  if (!Report(Engine::LoadShaderAssets(assets))) return EXIT_FAILURE_AT_RUN;
  const Scenes::GameSceneOptions gameOptions = GameOptions(options, assets);
  // The stages first, and at once: an author's broken stage file is told before anything slower.
  if (!LoadStages(gameOptions)) return EXIT_FAILURE_AT_RUN;
#ifdef __EMSCRIPTEN__
  // A browser page may have no threads: there they load in turn, when first waited for.
  constexpr auto LAUNCH = std::launch::deferred;
#else
  constexpr auto LAUNCH = std::launch::async;
#endif
  std::future<bool> loaded = std::async(LAUNCH, LoadAssets, assets);

  std::optional<std::filesystem::path> scratch;
#ifndef __EMSCRIPTEN__
  // A killed `--stage` run could not clean up after itself; whichever game starts next does.
  App::ScratchFolders::RemoveAbandoned(std::filesystem::temp_directory_path());
#endif
  if (!options.Stage.empty() && options.DataDir.empty()) {
    scratch = MakeScratchDataDir();
    if (!scratch) {
      Say("cannot make a scratch data folder in " +
          std::filesystem::temp_directory_path().string());
      loaded.wait();
      return EXIT_FAILURE_AT_RUN;
    }
  }
  const int status =
      OpenStoreAndRun(options, gameOptions, scratch ? scratch->string() : options.DataDir, loaded);
  if (scratch) {
    std::error_code ignored;
    std::filesystem::remove_all(*scratch, ignored);
  }
  Engine::Trace::Close();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const int status = Start(argc, argv);
#ifdef __EMSCRIPTEN__
  // The page's loop never gives main back: ending here means the game could not start.
  Engine::WebPage::Stopped(status);
#endif
  return status;
}
