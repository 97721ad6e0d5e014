// Preloaded into a program that presents through SDL (the game, or the empty window it is compared
// with), this watches every SDL_GL_SwapWindow without changing the program:
//   - the monotonic time the first swap returned (to compare with the time the program was
//   started),
//   - after BENCH_PROBE_WARMUP seconds from the first swap, for BENCH_PROBE_WINDOW seconds: the
//     process's CPU seconds (every thread, user + system) and the swaps in that span,
// written as `key value` lines to BENCH_PROBE_OUT. Then it asks the program to quit the way the
// window manager would (an SDL_QUIT event). Nothing here runs inside the measured frames except
// one counter increment a swap.
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using SwapFunction = void (*)(SDL_Window*);
using PushFunction = int (*)(SDL_Event*);

std::atomic<long> swaps{0};
std::atomic<bool> started{false};

double Monotonic() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Setting(const char* name, double fallback) {
  const char* value = std::getenv(name);
  return value ? std::atof(value) : fallback;
}

void Sample(double firstSwap) {
  const char* path = std::getenv("BENCH_PROBE_OUT");
  const double warmup = Setting("BENCH_PROBE_WARMUP", 2.0);
  const double window = Setting("BENCH_PROBE_WINDOW", 3.0);
  std::this_thread::sleep_for(std::chrono::duration<double>(warmup));
  const double cpu0 = CpuSeconds();
  const long swaps0 = swaps.load();
  const double t0 = Monotonic();
  std::this_thread::sleep_for(std::chrono::duration<double>(window));
  const double cpu1 = CpuSeconds();
  const long swaps1 = swaps.load();
  const double t1 = Monotonic();
  if (path) {
    if (std::FILE* out = std::fopen(path, "w")) {
      std::fprintf(out, "first_swap %.6f\nwindow_seconds %.6f\ncpu_seconds %.6f\nswaps %ld\n",
                   firstSwap, t1 - t0, cpu1 - cpu0, swaps1 - swaps0);
      std::fclose(out);
    }
  }
  if (auto push = reinterpret_cast<PushFunction>(dlsym(RTLD_NEXT, "SDL_PushEvent"))) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(&quit);
  }
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  static const auto real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  real(window);
  swaps.fetch_add(1);
  if (!started.exchange(true)) std::thread(Sample, Monotonic()).detach();
}
