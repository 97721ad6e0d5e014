/*
 * Carries a job from its first slice, run on the calling thread, to its delivery. If that slice
 * does not end it, Start either hands the job to a worker or marks it as slicing, and subscribes
 * OnFrame, which waits for the worker or steps the job itself. Cancel and Deliver both end the
 * subscription and clear `running`, so a job is either dropped or delivered.
 */
#include "game/search/SearchRunner.h"

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/rx/FrameStreams.h"
#include "game/search/BoardSearchJob.h"

namespace Game::Search {

namespace {

std::atomic<SearchRunner::Mode> mode{SearchRunner::Mode::Slices};
// Runners slicing on the main thread now: a frame's slice is shared among them.
int slicing = 0;

}  // namespace

/// What the main thread and a worker share; the worker touches Job only until it sets Finished.
struct SearchRunner::Running {
  // TimedOut needs no atomic: a worker writes it before setting Finished, and the main thread
  // reads it only after joining.
  explicit Running(std::unique_ptr<SearchJob> job) : Job(std::move(job)) {}

  std::unique_ptr<SearchJob> Job;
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
  return running != nullptr;
}

// The flag must be set before the join, or the worker would run on until its job ended or its time
// was up.
void SearchRunner::Cancel() {
  tick.Dispose();
  if (!running) return;
  std::shared_ptr<Running> dropped = std::move(running);
  if (dropped->Slicing) --slicing;
  dropped->Cancelled.store(true);
  // The worker stops within a slice.
  if (dropped->Worker.joinable()) dropped->Worker.join();
}

void SearchRunner::Start(const Rules::Board& from, const Rules::BoardSearch::Options& options,
                         Answer answer) {
  Start(std::make_unique<BoardSearchJob>(std::make_shared<const Rules::StageRecord>(from.Data()),
                                         from, options, std::move(answer)));
}

void SearchRunner::StartPar(const Rules::StageRecord& data, int stageId,
                            std::function<void(int par)> told) {
  StartPar(std::make_shared<const Rules::StageRecord>(data), stageId, std::move(told));
}

// The callback holds the record too, since the par is remembered against it after the search.
void SearchRunner::StartPar(std::shared_ptr<const Rules::StageRecord> record, int stageId,
                            std::function<void(int par)> told) {
  const Rules::Board start = Rules::Board::Start(*record, stageId);
  Start(std::make_unique<BoardSearchJob>(
      record, start, Rules::BoardSearch::Options{},
      [record, stageId, told = std::move(told)](const Rules::BoardSearch::Result& result) {
        const int par = Rules::BoardSearch::RememberPar(*record, stageId, result);
        if (told) told(par);
      }));
}

void SearchRunner::Start(std::unique_ptr<SearchJob> job) {
  Cancel();
  running = std::make_shared<Running>(std::move(job));
  bool onWorker = CurrentMode() == Mode::Worker;
  // A job that ends here is delivered before Start returns, with no thread or subscription made.
  if (running->Job->Step(onWorker ? WORKER_FIRST_SLICE : FIRST_SLICE)) {
    Deliver();
    return;
  }
  if (onWorker) {
    try {
      // The worker holds its own share of the state and never touches the runner.
      running->Worker = std::thread([shared = running] {
        const auto start = std::chrono::steady_clock::now();
        while (!shared->Cancelled.load() && !shared->Job->Step(SLICE_WORK)) {
          const std::chrono::duration<float> spent = std::chrono::steady_clock::now() - start;
          if (spent.count() > MAX_SECONDS) {
            shared->TimedOut = true;
            break;
          }
        }
        shared->Finished.store(true);
      });
    } catch (const std::system_error&) {
      // No thread to be had: the job goes on in slices instead.
      onWorker = false;
    }
  }
  if (!onWorker) {
    // Set only for jobs that go on in frames, so that Cancel and Deliver lower the shared count
    // exactly when it was raised.
    running->Slicing = true;
    ++slicing;
  }
  tick = Engine::EveryUpdate().Subscribe([this](float deltaTime) { OnFrame(deltaTime); });
}

// A worker still running costs the frame only a flag check; the join comes once Finished is set,
// so it hardly waits.
void SearchRunner::OnFrame(float deltaTime) {
  if (!running) return;
  if (running->Worker.joinable()) {
    if (!running->Finished.load()) return;
    running->Worker.join();
  } else {
    running->Seconds += deltaTime;
    // Three slicing runners get 333,333 cells each per frame. Past the time limit the job is not
    // stepped again.
    if (running->Seconds > MAX_SECONDS)
      running->TimedOut = true;
    else if (!running->Job->Step(SLICE_WORK / static_cast<std::uint64_t>(slicing)))
      return;
  }
  Deliver();
}

void SearchRunner::Deliver() {
  tick.Dispose();
  // Emptied before the callback, so a job started from it finds the runner idle, while `finished`
  // keeps the old job alive until its Deliver returns.
  const std::shared_ptr<Running> finished = std::move(running);
  if (finished->Slicing) --slicing;
  // The job may start the next one.
  finished->Job->Deliver(finished->TimedOut);
}

}  // namespace Game::Search
