#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

/// 16-bit PCM that is rendered only when it is first wanted: long clips (music) cost neither
/// start-up time nor memory until something plays them, and half the memory of float once they
/// have. The length is known up front, so a clip can be timed (headless) without rendering it.
/// Shared by the copies of a SoundClip (always held by a shared_ptr); any thread may ask whether
/// it is ready.
///
/// A clip that can also be rendered a window at a time (music) is streamed by the mixer instead
/// of being held whole: see Streams and PcmStream.
class DeferredPcm : public std::enable_shared_from_this<DeferredPcm> {
 public:
  /// Renders frames [start, start + frames) of the clip at `gain` into `out` (interleaved); the
  /// result is the same bits whatever the windows.
  using WindowRender = std::function<void(int start, int frames, float gain, std::int16_t* out)>;
  /// `render` makes `frames * channels` samples; it runs once, on a worker thread or in Get.
  DeferredPcm(int frames, int channels, std::function<std::vector<std::int16_t>()> render);
  /// A clip that can also stream: `measure` finds the gain of the whole mix once (a pass without
  /// output), `window` then renders any part of it at that gain.
  DeferredPcm(int frames, int channels, std::function<std::vector<std::int16_t>()> render,
              std::function<float()> measure, WindowRender window);
  DeferredPcm(const DeferredPcm&) = delete;
  DeferredPcm& operator=(const DeferredPcm&) = delete;

  /// Sample frames, known before rendering so the clip can be timed.
  int Frames() const { return frames; }
  /// 1 (mono) or 2 (interleaved stereo).
  int Channels() const { return channels; }
  /// Starts rendering on a worker thread unless it has started (main thread; cheap after that).
  void Request();
  /// The samples once rendered, else null. Lock-free: the audio thread asks every block.
  const std::int16_t* Ready() const { return ready.load(std::memory_order_acquire); }
  /// The samples, rendered here and now if no worker has done it yet (tests, tools).
  const std::vector<std::int16_t>& Get();

  /// Whether the clip can be rendered a window at a time.
  bool Streams() const { return static_cast<bool>(window); }
  /// The gain windows are written at, measured on the first call (a whole pass over the mix, so
  /// off the audio thread); later calls, from any thread, wait for or reuse that measure.
  float Gain();
  /// Writes frames [start, start + frames) at Gain() into `out`. Any thread; stateless.
  void RenderWindow(int start, int frames, std::int16_t* out);

 private:
  void RenderOnce();

  int frames;
  int channels;
  std::function<std::vector<std::int16_t>()> render;
  std::function<float()> measure;
  WindowRender window;
  std::vector<std::int16_t> samples;
  std::once_flag rendered;
  std::once_flag measured;
  float gain = 1.0f;
  std::atomic<const std::int16_t*> ready{nullptr};
  std::atomic<bool> requested{false};
};

}  // namespace Engine
