#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace Engine {

class InputState;
class World;
class AudioMixer;

/// The seam between the engine and the machine: the `sdl` backend (window, GL, audio device) and
/// the `headless` one (nothing drawn, a fixed time step a test chooses).
class Platform {
 public:
  virtual ~Platform() = default;

  /// Whether nothing is drawn or played (tests, --headless), so callers can skip work meant for
  /// eyes.
  virtual bool IsHeadless() const = 0;
  /// Frame phase 1: moves the platform's pending events into `input`.
  virtual void PollEvents(InputState& input) = 0;
  /// Whether the user asked to close the window.
  virtual bool QuitRequested() const = 0;
  /// Whether a program may end itself here (a desktop window); a browser tab cannot.
  virtual bool CanQuit() const { return true; }
  /// Seconds the coming frame should advance: the fixed step headless, the real clock otherwise.
  virtual float NextDeltaTime() = 0;
  /// Frame phase 9: draws the world and presents it; does nothing headless.
  virtual void RenderFrame(World& world) = 0;
  /// Reads back the last presented frame into a PNG; false (and a logged reason) when impossible,
  /// which includes a window whose frames are not kept readable.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  /// Asks for every frame from now on to stay readable for SaveScreenshot: it costs a copy of
  /// the whole window a frame, so only screenshots ask for it. Nothing to do headless.
  virtual void KeepFramesReadable(bool) {}
  /// Connects the mixer to the audio output; headless advances it by frame time instead.
  virtual void AttachAudio(AudioMixer& mixer) = 0;
  /// Frame end: headless advances the mixer by `deltaTime`; the device pulls by itself.
  virtual void AdvanceAudio(AudioMixer& mixer, float deltaTime) = 0;
  /// Full screen on or off (F11, whichever device or script pressed it).
  virtual void SetFullscreen(bool fullscreen) = 0;
  /// Whether the window covers the screen now.
  virtual bool IsFullscreen() const = 0;
  /// The language the system asks messages in ("ja_JP.UTF-8", "ja-JP"); empty when it names
  /// none. Headless names none, so tests run in the game's own default.
  virtual std::string SystemLocale() const { return {}; }
  /// Whether the system asks for less motion on screen (a browser's prefers-reduced-motion).
  virtual bool PrefersReducedMotion() const { return false; }
  /// The text on the player's clipboard, where the game may read it (not in a browser, which
  /// asks the player first); nullopt when there is none.
  virtual std::optional<std::string> ClipboardText() { return std::nullopt; }
  /// Whether ClipboardText can answer here at all.
  virtual bool CanReadClipboard() const { return false; }
  /// Whether ShareText can hand a text on here (a clipboard, a browser's share sheet).
  virtual bool CanShareText() const { return false; }
  /// Hands `text` to the player's clipboard; in a browser the page's own address with
  /// `#fragment` instead, through the share sheet where the browser has one. False when nothing
  /// could take it.
  virtual bool ShareText(const std::string& text, const std::string& fragment) {
    (void)text;
    (void)fragment;
    return false;
  }
};

}  // namespace Engine
