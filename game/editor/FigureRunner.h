#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "game/editor/StageFigures.h"

namespace Game::Editor {

/// Works a stage's figures out behind the frames: on a worker thread of its own on the desktop,
/// in small slices from Poll in the browser (whose page has no threads) and wherever
/// UseFrameSlices asks for it. A new Start abandons the stage before it; Poll hands over each
/// finished report once, on the caller's thread, and only the latest stage's.
class FigureRunner {
 public:
  /// Situations explored per Poll when working in slices: a few milliseconds at most.
  static constexpr std::size_t SLICE = 400;
  /// Situations the worker explores between looks at whether its stage is still wanted.
  static constexpr std::size_t WORKER_SLICE = 2000;

  FigureRunner();
  ~FigureRunner();
  FigureRunner(const FigureRunner&) = delete;
  FigureRunner& operator=(const FigureRunner&) = delete;

  /// Slices from Poll instead of the worker (the browser's way), for every later Start.
  void UseFrameSlices(bool slices) { framed = slices; }

  /// Starts on a copy of `data`, played with the switch button of `stageId`.
  void Start(const Stage::StageData& data, int stageId);
  /// Forgets the stage being worked on; Poll gives nothing until the next Start.
  void Cancel();
  /// Once a frame: the report of the latest Start when it has just been finished.
  std::optional<StageFigures::Report> Poll();
  /// Whether the latest Start has not been reported yet.
  bool Busy() const { return busy; }

 private:
  void Work();

  bool framed = false;
  bool busy = false;
  std::unique_ptr<StageFigures> sliced;

  // Shared with the worker, under `lock`.
  std::mutex lock;
  std::condition_variable wake;
  std::unique_ptr<StageFigures> pending;
  std::optional<StageFigures::Report> finished;
  std::uint64_t generation = 0;
  bool quit = false;
  std::thread worker;
};

}  // namespace Game::Editor
