// Audio costs: mixing a full effect pool on the device thread, and rendering every sound asset
// at start-up.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Objects.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

// Sixteen sources, as many as the game's effect pool, half of them pitched so the interpolating
// path is measured too; one device block per iteration.
void MixSixteenSources(benchmark::State& state) {
  Engine::Runtime runtime{std::make_unique<Engine::HeadlessPlatform>()};
  const Engine::SoundClip clip = Engine::SoundClip::Constant("tone", 0.1f, 10.0f);
  for (int i = 0; i < 16; ++i) {
    auto& source = Engine::CreateObject("Speaker").AddComponent<Engine::SoundSource>();
    source.SetClip(&clip);
    source.SetLoop(true);
    source.SetPitch(i % 2 == 0 ? 1.0f : 1.0f + 0.05f * static_cast<float>(i));
    source.Play();
  }
  std::vector<float> block(2 * Engine::AudioMixer::DEVICE_BLOCK_FRAMES);
  for (auto _ : state) {
    runtime.Mixer().Mix(block.data(), Engine::AudioMixer::DEVICE_BLOCK_FRAMES);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations() * Engine::AudioMixer::DEVICE_BLOCK_FRAMES);
}
BENCHMARK(MixSixteenSources);

// Everything the game renders before its first frame. Run from the build tree (assets copied).
void RenderAllSoundAssets(benchmark::State& state) {
  for (auto _ : state) {
    Engine::ClipLibrary::Clear();
    for (const char* folder : {"assets/sounds", "assets/music"})
      if (!Engine::ClipLibrary::LoadDirectory(folder).empty()) {
        state.SkipWithError("the sound assets did not load (run from the build folder)");
        return;
      }
  }
  Engine::ClipLibrary::Clear();
}
BENCHMARK(RenderAllSoundAssets)->Unit(benchmark::kMillisecond);

}  // namespace
