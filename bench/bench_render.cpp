// Cost of one rendered frame with 2,000 sprites and 500 characters of text, on whatever GL the
// machine gives (Mesa's software renderer under Xvfb or SDL's offscreen driver here). Reports CPU
// time per frame. Without a display it skips itself.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextRenderer.h"

namespace {

constexpr int SPRITES = 2000;
constexpr int TEXT_CHARACTERS = 500;

void RenderFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The library runs this function more than once; the sprite registry takes each sheet once.
  static const auto assetError = Engine::LoadRenderAssets(STACKSTEP_BINARY_DIR "/assets");
  if (assetError) {
    state.SkipWithError(assetError->Message().c_str());
    return;
  }
  Engine::SdlPlatformOptions options;
  options.Vsync = false;
  options.Mute = true;
  std::string error;
  bool noDisplay = false;
  auto platform = Engine::SdlPlatform::Create(options, &error, &noDisplay);
  if (!platform) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  Engine::Runtime runtime(std::move(platform));
  auto& cameraObject = Engine::CreateObject("Camera");
  cameraObject.AddComponent<Engine::Camera>().SetOrthographicSize(8.0f);

  const char* names[] = {"wall_top_0", "wall_inner_0", "goal", "blob_owner_idle"};
  for (int i = 0; i < SPRITES; ++i) {
    auto& o = Engine::CreateObject("Sprite");
    o.GetTransform().SetPosition(
        {static_cast<float>(i % 50) * 0.2f - 5.0f, static_cast<float>(i / 50) * 0.3f - 6.0f, 0});
    auto& renderer =
        o.AddComponent<Engine::SpriteRenderer>(Engine::SpriteLibrary::Find(names[i % 4]));
    renderer.SetSortOrder(i % 7);
  }
  auto& textObject = Engine::CreateObject("Text");
  auto& text = textObject.AddComponent<Engine::TextRenderer>();
  std::string body;
  for (int i = 0; i < TEXT_CHARACTERS; ++i) body += static_cast<char>('A' + i % 26);
  text.SetBoxSize({10.0f, 14.0f});
  text.SetSize(0.4f);
  text.SetText(body);

  runtime.RunFrames(3);  // atlases uploaded, every component started
  for (auto _ : state) runtime.Step(1.0f / 60.0f);
  state.counters["sprites"] = SPRITES;
  state.counters["characters"] = TEXT_CHARACTERS;
}
BENCHMARK(RenderFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
