// Audio costs: mixing a full effect pool on the device thread, the output stage, rendering every
// sound asset at start-up, and the music stream's worker writing its chunks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/MasterBus.h"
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

// The output stage alone on one device block: the game's make-up gain and the limiter, on a loud
// block so that the limiter works on every frame.
void MasterStageOnABlock(benchmark::State& state) {
  Engine::MasterBus bus;
  bus.SetMakeupGainDb(15.0f);
  bus.SetLimiting(true);
  std::vector<float> block(2 * Engine::AudioMixer::DEVICE_BLOCK_FRAMES);
  for (auto _ : state) {
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = (i % 64 < 32) ? 0.5f : -0.5f;
    bus.Process(block.data(), Engine::AudioMixer::DEVICE_BLOCK_FRAMES,
                Engine::AudioMixer::SAMPLE_RATE);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations() * Engine::AudioMixer::DEVICE_BLOCK_FRAMES);
}
BENCHMARK(MasterStageOnABlock);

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

// The stream worker's steady cost: one chunk of a music track per iteration, chunk after chunk
// round the loop, as it writes them while the track plays (its gain measured beforehand). Frames
// a second over 48000 is how many times faster than playback the worker keeps up.
void StreamMusicChunks(benchmark::State& state) {
  Engine::ClipLibrary::Clear();
  if (!Engine::ClipLibrary::LoadDirectory("assets/music").empty()) {
    state.SkipWithError("the music did not load (run from the build folder)");
    return;
  }
  const Engine::SoundClip* track = Engine::ClipLibrary::Find("stage1");
  if (!track || !track->Deferred) {
    state.SkipWithError("no streamed track 'stage1'");
    return;
  }
  Engine::DeferredPcm& pcm = *track->Deferred;
  pcm.Gain();
  const int chunkFrames = static_cast<int>(state.range(0));
  std::vector<std::int16_t> chunk(2 * static_cast<std::size_t>(chunkFrames));
  int start = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const int count = std::min(chunkFrames, pcm.Frames() - start);
    pcm.RenderWindow(start, count, chunk.data());
    benchmark::DoNotOptimize(chunk.data());
    frames += count;
    start = start + count < pcm.Frames() ? start + count : 0;
  }
  state.SetItemsProcessed(frames);
  Engine::ClipLibrary::Clear();
}
BENCHMARK(StreamMusicChunks)
    ->Arg(Engine::AudioMixer::STREAM_CHUNK_FRAMES)
    ->Unit(benchmark::kMillisecond);

}  // namespace
