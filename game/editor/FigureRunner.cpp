/*
 * Works on one stage's figures at a time, either in slices inside Poll or on a worker thread that
 * the first unsliced Start creates. Start passes the worker a search through pending and the
 * worker passes its report back through finished, both under the lock. The generation counter
 * rises with each unsliced Start and each Cancel, which tells the worker that the search it holds
 * is no longer wanted.
 */
#include "game/editor/FigureRunner.h"

#include <utility>

namespace Game::Editor {

namespace {
#ifdef __EMSCRIPTEN__
// A browser page without cross-origin isolation has no threads.
constexpr bool HAS_THREADS = false;
#else
constexpr bool HAS_THREADS = true;
#endif
}  // namespace

FigureRunner::FigureRunner() : framed(!HAS_THREADS) {}

FigureRunner::~FigureRunner() {
  if (!worker.joinable()) return;
  {
    // Setting quit under the lock keeps the worker from missing the wake-up between testing its
    // condition and going to sleep.
    std::lock_guard<std::mutex> guard(lock);
    quit = true;
  }
  wake.notify_all();
  worker.join();
}

void FigureRunner::Start(const Stage::StageData& data, int stageId) {
  busy = true;
  auto figures = std::make_unique<StageFigures>(data, stageId);
  if (framed) {
    sliced = std::move(figures);
    return;
  }
  {
    std::lock_guard<std::mutex> guard(lock);
    pending = std::move(figures);
    finished.reset();
    ++generation;
  }
  if (HAS_THREADS && !worker.joinable()) worker = std::thread([this] { Work(); });
  wake.notify_all();
}

void FigureRunner::Cancel() {
  busy = false;
  sliced.reset();
  std::lock_guard<std::mutex> guard(lock);
  pending.reset();
  finished.reset();
  ++generation;
}

std::optional<StageFigures::Report> FigureRunner::Poll() {
  if (!busy) return std::nullopt;
  if (sliced) {
    if (!sliced->Step(SLICE)) return std::nullopt;
    busy = false;
    StageFigures::Report report = sliced->Result();
    sliced.reset();
    return report;
  }
  std::lock_guard<std::mutex> guard(lock);
  if (!finished) return std::nullopt;
  busy = false;
  return std::exchange(finished, std::nullopt);
}

void FigureRunner::Work() {
  std::unique_lock<std::mutex> guard(lock);
  while (true) {
    wake.wait(guard, [this] { return quit || pending; });
    if (quit) return;
    std::unique_ptr<StageFigures> figures = std::move(pending);
    const std::uint64_t mine = generation;
    bool stale = false;
    while (!stale) {
      guard.unlock();
      const bool complete = figures->Step(WORKER_SLICE);
      guard.lock();
      // A search that completes during the very slice in which it was replaced still counts as
      // stale, so its report is dropped.
      stale = quit || generation != mine;
      if (complete) break;
    }
    if (quit) return;
    if (!stale) finished = figures->Result();
    // A big search's memory is given back without holding up the frame's Poll.
    guard.unlock();
    figures.reset();
    guard.lock();
  }
}

}  // namespace Game::Editor
