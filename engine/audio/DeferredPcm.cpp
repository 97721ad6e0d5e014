#include "engine/audio/DeferredPcm.h"

#include <system_error>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

DeferredPcm::DeferredPcm(int frames, int channels,
                         std::function<std::vector<std::int16_t>()> render)
    : frames(frames), channels(channels), render(std::move(render)) {}

DeferredPcm::DeferredPcm(int frames, int channels,
                         std::function<std::vector<std::int16_t>()> render,
                         std::function<float()> measure, WindowRender window)
    : frames(frames),
      channels(channels),
      render(std::move(render)),
      measure(std::move(measure)),
      window(std::move(window)) {}

float DeferredPcm::Gain() {
  std::call_once(measured, [this] {
    if (measure) gain = measure();
  });
  return gain;
}

void DeferredPcm::RenderWindow(int start, int count, std::int16_t* out) {
  window(start, count, Gain(), out);
}

void DeferredPcm::RenderOnce() {
  std::call_once(rendered, [this] {
    samples = render();
    samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    render = nullptr;
    ready.store(samples.data(), std::memory_order_release);
  });
}

void DeferredPcm::Request() {
  if (requested.exchange(true)) return;
#ifdef __EMSCRIPTEN__
  // A browser page may have no threads: the clip renders on the page's own thread, once the
  // task that asked for it is over, so the frame being drawn (the first one, for the title's
  // music) reaches the screen before the render holds the page up. The voice waits meanwhile.
  emscripten_async_call(
      [](void* held) {
        auto* self = static_cast<std::shared_ptr<DeferredPcm>*>(held);
        (*self)->RenderOnce();
        delete self;
      },
      new std::shared_ptr<DeferredPcm>(shared_from_this()), 0);
#else
  try {
    // The worker holds its own handle: the samples outlive it even if the clip is forgotten.
    std::thread([self = shared_from_this()] { self->RenderOnce(); }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: render at once instead.
    RenderOnce();
  }
#endif
}

const std::vector<std::int16_t>& DeferredPcm::Get() {
  RenderOnce();
  return samples;
}

}  // namespace Engine
