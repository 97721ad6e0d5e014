#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Platform.h"
#include "engine/render/PixelImage.h"

namespace Engine {

/// How the SDL window starts.
struct SdlPlatformOptions {
  /// Window pixels (portrait by default).
  Vector2Int WindowSize{540, 960};
  /// Opens covering the screen (--fullscreen).
  bool Fullscreen = false;
  /// The window's title bar text.
  std::string Title = "Stackstep";
  /// Waits for the display's refresh on present, so frames are not drawn faster than shown.
  bool Vsync = true;
  /// No audio device at all: the mixer keeps time silently (--mute).
  bool Mute = false;
  /// Every frame advances 1/60 s whatever the clock says, so a scripted run draws the same
  /// frames every time (--fixed-step); the loop is still paced to the display.
  bool FixedStep = false;
  /// Sleeps to the display's next refresh where the swap does not wait for it. Off for a test
  /// in a real window that runs muted on a fixed step: nothing there waits for a player.
  bool Paced = true;
  /// The window's icon; none when empty.
  PixelImage Icon;
};

/// The real machine: an SDL2 window with an OpenGL 3.3 core (or ES 3.0) context, the GL
/// renderer, the audio device, events into the input state and frame times from the clock.
/// Closing the window asks the loop to quit.
class SdlPlatform : public Platform {
 public:
  /// Opens the window; null (and `error` set) when it cannot. `noDisplay` tells a machine
  /// without a display or usable GL apart from a renderer that fails on a working context (a
  /// broken shader). The shaders must be registered before (LoadRenderAssets).
  static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options, std::string* error,
                                             bool* noDisplay = nullptr);
  ~SdlPlatform() override;

  bool IsHeadless() const override { return false; }
  void PollEvents(InputState& input) override;
  bool QuitRequested() const override;
  /// A browser tab cannot end its page; a desktop window can.
  bool CanQuit() const override;
  bool CanShareText() const override { return true; }
  std::optional<std::string> ClipboardText() override;
  bool CanReadClipboard() const override;
  bool ShareText(const std::string& text, const std::string& fragment) override;
  /// Seconds since the previous call (1/60 the first time), at most MAX_DELTA_TIME so a stall
  /// (a dragged window, a breakpoint) does not throw the game's timers forward.
  float NextDeltaTime() override;
  void RenderFrame(World& world) override;
  bool SaveScreenshot(const std::string& path) override;
  void AttachAudio(AudioMixer& mixer) override;
  void AdvanceAudio(AudioMixer& mixer, float deltaTime) override;

  void KeepFramesReadable(bool keep) override;

  /// The longest frame NextDeltaTime reports, in seconds.
  static constexpr float MAX_DELTA_TIME = 0.1f;
  /// The display's refresh rate where SDL cannot tell it (frames a second).
  static constexpr int FALLBACK_REFRESH_RATE = 60;

  void SetFullscreen(bool fullscreen) override;
  bool IsFullscreen() const override;
  /// In a browser, navigator.language; on the desktop, the first of LC_ALL, LC_MESSAGES and LANG
  /// that is set (see LocaleFromEnvironment).
  std::string SystemLocale() const override;
  /// In a browser, the prefers-reduced-motion media query; the desktop has no such setting.
  bool PrefersReducedMotion() const override;
  /// The locale messages follow by the POSIX order: LC_ALL over LC_MESSAGES over LANG, unset or
  /// empty ones skipped; "C" and "POSIX" name no language. Null arguments are unset variables.
  static std::string LocaleFromEnvironment(const char* lcAll, const char* lcMessages,
                                           const char* lang);
  /// Draw calls of the last rendered frame.
  int DrawCallsLastFrame() const;
  /// The part of the window the last rendered frame drew: x, y (from the bottom), width, height.
  std::array<int, 4> DrawnAreaLastFrame() const;
  /// Frames presented since the window opened: frames that would have looked like the one on
  /// screen are not.
  long PresentedFrames() const;

 private:
  SdlPlatform();
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace Engine
