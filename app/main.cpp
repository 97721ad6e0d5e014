#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/CommandLine.h"
#include "app/RenderSmokeScene.h"
#include "engine/core/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderAssets.h"
#include "scenes/GameSceneOptions.h"

namespace {

// Exit statuses: scripts and CI tell these apart.
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILURE_AT_RUN = 1;  // broken asset, failed screenshot or script check
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_NO_DISPLAY = 3;  // no window or no GL could be had

constexpr const char* RENDER_SMOKE_SCENE = "RenderSmoke";
constexpr const char* FIRST_SCENE = "Title";

// The assets travel beside the binary; from elsewhere, the working directory's assets/ is used.
std::filesystem::path AssetsDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return "assets";
}

std::unique_ptr<Engine::Platform> MakePlatform(const App::CommandLineOptions& options,
                                               std::string& error, bool& noDisplay) {
  if (options.Headless) return std::make_unique<Engine::HeadlessPlatform>();
  Engine::SdlPlatformOptions sdl;
  if (options.WindowSize) sdl.WindowSize = *options.WindowSize;
  sdl.Fullscreen = options.Fullscreen;
  return Engine::SdlPlatform::Create(sdl, &error, &noDisplay);
}

void ApplyGameOptions(const App::CommandLineOptions& options, const std::filesystem::path& assets) {
  Scenes::GameSceneOptions::AssetDir = assets;
  if (!options.Catalogue.empty()) Scenes::GameSceneOptions::CatalogueFile = options.Catalogue;
  if (!options.Stage.empty()) Scenes::GameSceneOptions::StageFile = options.Stage;
  if (options.StageId) Scenes::GameSceneOptions::StageIdOverride = *options.StageId;
}

}  // namespace

int main(int argc, char** argv) {
  const App::CommandLineResult parsed = App::CommandLine::Parse(argc, argv);
  if (!parsed.Ok()) {
    std::fprintf(stderr, "stackstep: %s\nTry 'stackstep --help'.\n", parsed.Error.c_str());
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

  // Assets first: the renderer builds its shaders from them when the window opens.
  const std::filesystem::path assets = AssetsDirectory();
  if (auto error = Engine::LoadRenderAssets(assets)) {
    std::fprintf(stderr, "stackstep: %s\n", error->Message().c_str());
    return EXIT_FAILURE_AT_RUN;
  }
  ApplyGameOptions(options, assets);

  std::string platformError;
  bool noDisplay = false;
  std::unique_ptr<Engine::Platform> platform = MakePlatform(options, platformError, noDisplay);
  if (!platform) {
    std::fprintf(stderr, "stackstep: %s\n", platformError.c_str());
    return noDisplay ? EXIT_NO_DISPLAY : EXIT_FAILURE_AT_RUN;
  }
  Engine::Runtime runtime(std::move(platform));
  if (options.Mute) runtime.Mixer().SetMuted(true);

  Engine::SceneManager& scenes = runtime.Scenes();
  scenes.RegisterScene(RENDER_SMOKE_SCENE, App::BuildRenderSmokeScene);
  const std::string first = options.Scene.empty() ? FIRST_SCENE : options.Scene;
  if (!scenes.IsRegistered(first)) {
    if (!options.Scene.empty()) {
      std::fprintf(stderr, "stackstep: unknown scene '%s'\n", first.c_str());
      return EXIT_USAGE;
    }
  } else {
    scenes.LoadSceneImmediately(first);
  }

  Engine::Platform& backend = runtime.GetPlatform();
  while (!backend.QuitRequested() && (!options.Frames || runtime.FrameCount() < *options.Frames))
    runtime.Step();

  if (!options.Screenshot.empty() && !backend.SaveScreenshot(options.Screenshot))
    return EXIT_FAILURE_AT_RUN;
  return EXIT_OK;
}
