#include "game/search/SearchRunner.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/rx/FrameStreams.h"
#include "game/rules/SearchRun.h"

namespace Game::Search {

namespace {

std::atomic<SearchRunner::Mode> mode{SearchRunner::Mode::Slices};
// Runners slicing on the main thread now: a frame's slice is shared among them.
int slicing = 0;

}  // namespace

/// What the main thread and a worker share; the worker touches Run only until it sets Finished.
struct SearchRunner::Job {
  Job(const Rules::Board& from, const Rules::BoardSearch::Options& options, Answer answer)
      : Run(from, options), OnAnswer(std::move(answer)) {}

  Rules::SearchRun Run;
  Answer OnAnswer;
  float Seconds = 0.0f;
  std::thread Worker;
  std::atomic<bool> Cancelled{false};
  std::atomic<bool> Finished{false};
  bool TimedOut = false;
  bool Slicing = false;
};

void SearchRunner::SetMode(Mode newMode) {
  mode.store(newMode);
}

SearchRunner::Mode SearchRunner::CurrentMode() {
  return mode.load();
}

SearchRunner::SearchRunner() = default;

SearchRunner::~SearchRunner() {
  Cancel();
}

bool SearchRunner::IsBusy() const {
  return job != nullptr;
}

void SearchRunner::Cancel() {
  tick.Dispose();
  if (!job) return;
  std::shared_ptr<Job> dropped = std::move(job);
  if (dropped->Slicing) --slicing;
  dropped->Cancelled.store(true);
  // The worker stops within a slice.
  if (dropped->Worker.joinable()) dropped->Worker.join();
}

void SearchRunner::Start(const Rules::Board& from, const Rules::BoardSearch::Options& options,
                         Answer answer) {
  Cancel();
  job = std::make_shared<Job>(from, options, std::move(answer));
  bool onWorker = CurrentMode() == Mode::Worker;
  if (job->Run.Step(onWorker ? WORKER_FIRST_SLICE : FIRST_SLICE)) {
    Deliver();
    return;
  }
  if (onWorker) {
    try {
      job->Worker = std::thread([shared = job] {
        const auto start = std::chrono::steady_clock::now();
        while (!shared->Cancelled.load() && !shared->Run.Step(SLICE_WORK)) {
          const std::chrono::duration<float> spent = std::chrono::steady_clock::now() - start;
          if (spent.count() > MAX_SECONDS) {
            shared->TimedOut = true;
            break;
          }
        }
        shared->Finished.store(true);
      });
    } catch (const std::system_error&) {
      // No thread to be had: the search goes on in slices instead.
      onWorker = false;
    }
  }
  if (!onWorker) {
    job->Slicing = true;
    ++slicing;
  }
  tick = Engine::EveryUpdate().Subscribe([this](float deltaTime) { OnFrame(deltaTime); });
}

void SearchRunner::OnFrame(float deltaTime) {
  if (!job) return;
  if (job->Worker.joinable()) {
    if (!job->Finished.load()) return;
    job->Worker.join();
  } else {
    job->Seconds += deltaTime;
    if (job->Seconds > MAX_SECONDS)
      job->TimedOut = true;
    else if (!job->Run.Step(SLICE_WORK / static_cast<std::uint64_t>(slicing)))
      return;
  }
  Deliver();
}

void SearchRunner::Deliver() {
  tick.Dispose();
  const std::shared_ptr<Job> finished = std::move(job);
  if (finished->Slicing) --slicing;
  Rules::BoardSearch::Result result = finished->Run.Result();
  if (finished->TimedOut) {
    result.Solution.reset();
    result.GaveUp = true;
    result.Stopped = Rules::BoardSearch::Limit::Time;
  }
  // The answer may start the next search.
  if (finished->OnAnswer) finished->OnAnswer(result);
}

}  // namespace Game::Search
