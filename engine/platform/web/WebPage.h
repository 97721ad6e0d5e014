#pragma once
#include <functional>

namespace Engine {

/// The browser page around the game (browser build only): the browser drives the frame loop, the
/// store's file is kept in IndexedDB (read back by web/pre.js before main runs, merged into the
/// kept copy after every save), a hidden page is announced as Application::Suspend and rests
/// (no frames, no sound) until it shows again, and haptic pulses become the phone's vibration
/// while the sound is on. Main thread only.
class WebPage {
 public:
  /// Copies every store save to IndexedDB, announces page hiding and vibrates on pulses. Call
  /// once the store is open.
  static void Install();
  /// Hands the loop to the browser: `frame` runs at every display refresh. Never returns; what
  /// lives on the caller's stack stays alive for the page's lifetime.
  [[noreturn]] static void RunMainLoop(std::function<void()> frame);
  /// The game could not start (or ended): the page says so in place of the game.
  static void Stopped(int status);
};

}  // namespace Engine
