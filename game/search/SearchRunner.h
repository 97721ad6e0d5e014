#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/rx/Subscription.h"
#include "game/rules/Board.h"
#include "game/rules/BoardSearch.h"

namespace Game::Search {

/// Runs one board search at a time without holding a frame up: a first slice at once (without a
/// worker every catalogue stage's searches end within it, so their answers come before Start
/// returns; with one, most do), the rest on a worker thread where the game has one (the desktop
/// window) or in a slice of each later frame (the browser, which has no threads in this build, and
/// the headless runs, which must repeat exactly). Answers are delivered on the main thread, in
/// Start or in a frame's update. A search in play also has a time budget; one that runs out of
/// time, states or memory answers with GaveUp, and its caller says "too large to check" rather than
/// guess.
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
  /// Seconds a search may run before it is given up: frame time in slices, wall time on a
  /// worker.
  static constexpr float MAX_SECONDS = 10.0f;

  using Answer = std::function<void(const Rules::BoardSearch::Result&)>;

  SearchRunner();
  SearchRunner(const SearchRunner&) = delete;
  SearchRunner& operator=(const SearchRunner&) = delete;
  /// Drops the search in progress unanswered.
  ~SearchRunner();

  /// Starts a search from `from`, dropping the one in progress unanswered. `answer` is called
  /// once, on the main thread, unless the search is dropped first. The board's stage data must
  /// outlive the search.
  void Start(const Rules::Board& from, const Rules::BoardSearch::Options& options, Answer answer);
  /// Drops the search in progress unanswered; returns once no thread is working on it.
  void Cancel();
  /// Whether a search is in progress.
  bool IsBusy() const;

 private:
  struct Job;

  void OnFrame(float deltaTime);
  void Deliver();

  std::shared_ptr<Job> job;
  Engine::Subscription tick;
};

}  // namespace Game::Search
