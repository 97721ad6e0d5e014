#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/rx/Subscription.h"
#include "game/rules/Board.h"
#include "game/rules/BoardSearch.h"
#include "game/rules/StageRecord.h"
#include "game/search/SearchJob.h"

namespace Game::Search {

/// Runs one job at a time (a board search, the stuck prompt's count, the editor's figures)
/// without holding a frame up: a first slice at once (without a worker every catalogue stage's
/// searches end within it, so their answers come before Start returns; with one, most do), the
/// rest on a worker thread where the game has one (the desktop window) or in a slice of each
/// later frame (the browser, which has no threads in this build, and the headless runs, which
/// must repeat exactly). Results are delivered on the main thread, in Start or in a frame's
/// update. A job also has a time budget; one that runs out is delivered as out of time, and its
/// caller says "too large to check" rather than guess.
class SearchRunner {
 public:
  enum class Mode : std::uint8_t { Slices, Worker };
  /// How every runner goes on after its first slice; process-wide, Slices until the app sets it.
  static void SetMode(Mode mode);
  static Mode CurrentMode();

  /// The first slice, in grid cells played (Rules::SearchRun::Step), when a worker takes the
  /// rest: well under a millisecond.
  static constexpr std::uint64_t WORKER_FIRST_SLICE = 200'000;
  /// The first slice without a worker: every catalogue stage's searches end within it.
  static constexpr std::uint64_t FIRST_SLICE = 4'000'000;
  /// The slices of each later frame, shared by every runner then slicing, and the worker's
  /// slice between looks at the clock: a few milliseconds at most.
  static constexpr std::uint64_t SLICE_WORK = 1'000'000;
  /// Seconds a job may run before it is given up: frame time in slices, wall time on a worker.
  static constexpr float MAX_SECONDS = 10.0f;

  using Answer = std::function<void(const Rules::BoardSearch::Result&)>;

  SearchRunner();
  SearchRunner(const SearchRunner&) = delete;
  SearchRunner& operator=(const SearchRunner&) = delete;
  /// Drops the job in progress undelivered.
  ~SearchRunner();

  /// Starts `job`, dropping the one in progress undelivered. Its Deliver is called once, on the
  /// main thread, unless it is dropped first.
  void Start(std::unique_ptr<SearchJob> job);
  /// A search from `from` on a copy of its stage: the board's own stage may go meanwhile.
  void Start(const Rules::Board& from, const Rules::BoardSearch::Options& options, Answer answer);
  /// The par of stage `stageId` played from `data` (a copy of it is searched), remembered as
  /// Rules::BoardSearch::RememberPar does, then told: -1 when it has none or is too large to
  /// check.
  void StartPar(const Rules::StageRecord& data, int stageId, std::function<void(int par)> told);
  /// The same on a record already shared, searched without another copy.
  void StartPar(std::shared_ptr<const Rules::StageRecord> record, int stageId,
                std::function<void(int par)> told);
  /// Drops the job in progress undelivered; returns once no thread is working on it.
  void Cancel();
  /// Whether a job is in progress.
  bool IsBusy() const;

 private:
  struct Running;

  void OnFrame(float deltaTime);
  void Deliver();

  std::shared_ptr<Running> running;
  Engine::Subscription tick;
};

}  // namespace Game::Search
