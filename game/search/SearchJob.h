#pragma once
#include <cstdint>

namespace Game::Search {

/// A piece of work a SearchRunner carries without holding a frame up: stepped a budget at a time,
/// on a worker thread or on the main thread, then told to hand its result over on the main thread.
/// A job owns everything it reads while it steps (never a reference into a screen's data), so
/// that the screen may change or go while a worker still has it.
class SearchJob {
 public:
  SearchJob() = default;
  SearchJob(const SearchJob&) = delete;
  SearchJob& operator=(const SearchJob&) = delete;
  virtual ~SearchJob() = default;

  /// About `work` more of the job, in grid cells played (Rules::SearchRun::Step's measure); true
  /// once it has ended. Called from one thread at a time, never after it has said true.
  virtual bool Step(std::uint64_t work) = 0;
  /// On the main thread, once: the job has ended, or `outOfTime` when the runner gave it no more
  /// time (then whatever it has not finished is given up, never guessed).
  virtual void Deliver(bool outOfTime) = 0;
};

}  // namespace Game::Search
