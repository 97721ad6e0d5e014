#pragma once
#include <functional>

namespace Engine {

/// The browser page around the game (browser build only): the browser drives the frame loop, the
/// store's folder lives in IndexedDB (mounted and loaded by web/pre.js before main runs), and a
/// hidden page is announced as Application::Suspend. Main thread only.
class WebPage {
 public:
  /// Copies every store save to IndexedDB and announces page hiding. Call once the store is open.
  static void Install();
  /// Hands the loop to the browser: `frame` runs at every display refresh. Never returns; what
  /// lives on the caller's stack stays alive for the page's lifetime.
  [[noreturn]] static void RunMainLoop(std::function<void()> frame);
};

}  // namespace Engine
