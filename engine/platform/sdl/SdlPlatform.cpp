#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/platform/Application.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/internal/SdlAudio.h"
#include "engine/platform/sdl/internal/SdlKeyMap.h"
#include "engine/render/internal/GlRenderer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

struct SdlPlatform::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<GlRenderer> renderer;
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
  std::map<SDL_FingerID, int> fingers;  // SDL finger -> pointer id (1, 2, ...)
  Uint64 lastCounter = 0;
  long presented = 0;
  // The shortest frame when presenting does not wait for the display: one display refresh.
  double minFrameSeconds = 1.0 / FALLBACK_REFRESH_RATE;
  bool quit = false;
  bool audioOpen = false;
  bool mute = false;
  bool fixedStep = false;
  bool paced = true;
  bool sdlStarted = false;
  // The next present also finds out whether a swap keeps the back buffer.
  bool probeSwap = true;
  bool gles = false;
  bool keepReadable = false;

  // Gives a new finger the smallest id that no finger on the screen holds. With fingers 1 and 2
  // down, lifting the first frees id 1, and the next touch gets 1 again while the other finger
  // stays 2.
  int PointerIdFor(SDL_FingerID finger) {
    auto it = fingers.find(finger);
    if (it != fingers.end()) return it->second;
    int id = 1;
    while (std::any_of(fingers.begin(), fingers.end(),
                       [id](const auto& entry) { return entry.second == id; }))
      ++id;
    fingers[finger] = id;
    return id;
  }

  // Mouse positions come in window units; in a browser those are CSS pixels, while the drawable
  // (and so the layout) has one pixel per device pixel.
  Vector2 MousePixel(int x, int y) const {
#ifdef __EMSCRIPTEN__
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const Vector2Int drawable = Screen::WindowSize();
    if (w > 0 && h > 0)
      return {static_cast<float>(x) * static_cast<float>(drawable.x) / static_cast<float>(w),
              static_cast<float>(y) * static_cast<float>(drawable.y) / static_cast<float>(h)};
#endif
    return {static_cast<float>(x), static_cast<float>(y)};
  }

  // SDL reports touches as fractions of the window: (0.5, 0.5) in a 540 x 960 window is pixel
  // (270, 480).
  Vector2 FingerPixel(float nx, float ny) const {
    const Vector2Int size = Screen::WindowSize();
    return {nx * static_cast<float>(size.x), ny * static_cast<float>(size.y)};
  }

  void UpdateWindowSize() {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    Screen::SetWindowSize({w, h});
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    const int rate =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    minFrameSeconds = 1.0 / (rate > 0 ? rate : FALLBACK_REFRESH_RATE);
    if (renderer) {
      renderer->Invalidate();
      renderer->SetBackBufferKept(false);
    }
    probeSwap = true;
  }

  // GL leaves the back buffer undefined after a swap, but where the swap copies it to the window
  // (software GL under X) it keeps the frame, and the renderer can then draw only what changed.
  // The probe is a mark only this frame can hold: the corner pixel one step off in every channel.
  // After the swap a kept buffer shows it; a buffer flipped back in from an earlier frame (double
  // or triple buffering, where drawing only the changes would leave stale pictures) shows that
  // frame's own corner, as does a buffer too coarse for the step. The frame after is drawn whole,
  // which puts the corner right. In a browser the canvas is cleared after each frame: no probe.
  void SwapAndProbe() {
#ifdef __EMSCRIPTEN__
    SDL_GL_SwapWindow(window);
#else
    std::uint8_t drawn[4] = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, drawn);
    std::uint8_t mark[3] = {};
    for (int c = 0; c < 3; ++c) mark[c] = static_cast<std::uint8_t>(drawn[c] ^ 1u);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glClearColor(mark[0] / 255.0f, mark[1] / 255.0f, mark[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    SDL_GL_SwapWindow(window);
    std::uint8_t after[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, after);
    renderer->SetBackBufferKept(std::equal(mark, mark + 3, after));
    renderer->Invalidate();
#endif
    probeSwap = false;
  }

#ifdef __EMSCRIPTEN__
  // A browser may take the GL context away (a GPU reset, too many pages drawing) and give a new
  // one later: the old renderer's objects are gone with it, so it goes at once (its deletes do
  // nothing on a lost context), and the game plays on undrawn. Cancelling the loss asks for the
  // context back; a new renderer then builds its programs and uploads every texture again from
  // the pixels kept in memory, and the next frame is drawn whole.
  static EM_BOOL OnContextLost(int, const void*, void* self) {
    static_cast<Impl*>(self)->renderer.reset();
    Log::Error("the browser took the WebGL context away; waiting for it to come back");
    return EM_TRUE;
  }

  static EM_BOOL OnContextRestored(int, const void*, void* self) {
    Impl& im = *static_cast<Impl*>(self);
    auto renderer = std::make_unique<GlRenderer>(im.gles);
    std::string error;
    if (!renderer->Initialize(&error)) {
      Log::Error("cannot draw again after the WebGL context came back: " + error);
      return EM_TRUE;
    }
    im.renderer = std::move(renderer);
    im.renderer->KeepFramesReadable(im.keepReadable);
    im.UpdateWindowSize();
    return EM_TRUE;
  }
#endif
};

SdlPlatform::SdlPlatform() : impl(std::make_unique<Impl>()) {}

SdlPlatform::~SdlPlatform() {
  // The renderer goes while the context still exists, so that GL objects can still be deleted;
  // then the context, its window and SDL itself. The handles are checked because Create also drops
  // half-built platforms through here.
  impl->renderer.reset();
  for (auto& [id, controller] : impl->controllers) SDL_GameControllerClose(controller);
  if (impl->context) SDL_GL_DeleteContext(impl->context);
  if (impl->window) SDL_DestroyWindow(impl->window);
  if (impl->sdlStarted) SDL_Quit();
}

namespace {

SDL_GLContext CreateContext(SDL_Window* window, bool gles) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  return SDL_GL_CreateContext(window);
}

#ifndef __EMSCRIPTEN__
bool Given(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// SDL falls back to its offscreen driver when no display answers, and the game then runs with
// no window anyone can see. Only an explicit SDL_VIDEODRIVER may ask for that.
bool IsInvisibleDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

constexpr const char* NO_DISPLAY_MESSAGE =
    "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (SDL_VIDEODRIVER=offscreen runs "
    "without one)";
#endif

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options,
                                                 std::string* error, bool* noDisplay) {
  if (noDisplay) *noDisplay = true;
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
  Impl& im = *platform->impl;
  const auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
#ifndef __EMSCRIPTEN__
  const bool driverChosen = Given("SDL_VIDEODRIVER");
  if (!driverChosen && !Given("DISPLAY") && !Given("WAYLAND_DISPLAY")) {
    if (error) *error = NO_DISPLAY_MESSAGE;
    return nullptr;
  }
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    return fail("cannot start SDL video");
  im.sdlStarted = true;
#ifndef __EMSCRIPTEN__
  if (!driverChosen && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
    if (error) *error = "no display: none of DISPLAY, WAYLAND_DISPLAY answered";
    return nullptr;
  }
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef __EMSCRIPTEN__
  // The page's CSS sizes the canvas to the viewport; its pixels are device pixels, so the game
  // is drawn crisp at any pixel ratio.
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  im.window =
      SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       std::max(1, options.WindowSize.x), std::max(1, options.WindowSize.y), flags);
  if (!im.window) return fail("cannot open the window");
  if (!options.Icon.Empty()) {
    // SDL only reads the pixels while it copies them into the window's icon.
    auto* pixels = const_cast<std::uint8_t*>(options.Icon.Pixels.data());
    if (SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, options.Icon.Width, options.Icon.Height, 32,
                                               options.Icon.Width * 4, SDL_PIXELFORMAT_RGBA32)) {
      SDL_SetWindowIcon(im.window, icon);
      SDL_FreeSurface(icon);
    }
  }
#ifdef __EMSCRIPTEN__
  // WebGL 2 is GLES 3.0.
  const bool gles = true;
  im.context = CreateContext(im.window, true);
#else
  // Desktop GL 3.3 core first; GLES 3.0 where only that exists (same shaders, other #version).
  bool gles = false;
  im.context = CreateContext(im.window, false);
  if (!im.context) {
    gles = true;
    im.context = CreateContext(im.window, true);
  }
#endif
  if (!im.context) return fail("cannot create an OpenGL 3.3 or ES 3.0 context");
  SDL_GL_MakeCurrent(im.window, im.context);
#ifndef __EMSCRIPTEN__
  // In a browser the frame rate is the page's animation frames.
  SDL_GL_SetSwapInterval(options.Vsync ? 1 : 0);
#endif
  im.mute = options.Mute;
  im.fixedStep = options.FixedStep;
  im.paced = options.Paced;
  im.gles = gles;
  if (noDisplay) *noDisplay = false;
  im.renderer = std::make_unique<GlRenderer>(gles);
  std::string rendererError;
  if (!im.renderer->Initialize(&rendererError)) {
    if (error) *error = "cannot start the renderer: " + rendererError;
    return nullptr;
  }
  im.UpdateWindowSize();
#ifdef __EMSCRIPTEN__
  emscripten_set_webglcontextlost_callback("#canvas", &im, EM_FALSE, Impl::OnContextLost);
  emscripten_set_webglcontextrestored_callback("#canvas", &im, EM_FALSE, Impl::OnContextRestored);
#endif
  return platform;
}

void SdlPlatform::PollEvents(InputState& input) {
  Impl& im = *impl;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        im.quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        Application::Suspend();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) im.quit = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          Application::Suspend();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESIZED ||
            e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
          im.UpdateWindowSize();
        // Uncovered parts of the window may have lost their pixels: the next frame draws anew.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED && im.renderer) im.renderer->Invalidate();
        break;
      case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        const Key key = SdlKeyMap::FromKeycode(e.key.keysym.sym);
        if (key != Key::Unknown) input.PressKey(key);
        break;
      }
      case SDL_KEYUP: {
        const Key key = SdlKeyMap::FromKeycode(e.key.keysym.sym);
        if (key != Key::Unknown) input.ReleaseKey(key);
        break;
      }
      case SDL_TEXTINPUT:
        input.AppendText(e.text.text);
        break;
      case SDL_MOUSEMOTION:
        // Touch screens also send mouse events; the finger events already carry those.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.SetMousePosition(im.MousePixel(e.motion.x, e.motion.y));
        input.PushPointer({PointerEvent::Kind::Move, 0, im.MousePixel(e.motion.x, e.motion.y)});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.SetMousePosition(im.MousePixel(e.button.x, e.button.y));
        input.PushPointer(
            {e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0,
             im.MousePixel(e.button.x, e.button.y)});
        break;
      case SDL_MOUSEWHEEL: {
        const float steps =
            e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        input.AddWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
        break;
      }
      case SDL_FINGERDOWN:
        input.PushPointer({PointerEvent::Kind::Down, im.PointerIdFor(e.tfinger.fingerId),
                           im.FingerPixel(e.tfinger.x, e.tfinger.y)});
        break;
      case SDL_FINGERMOTION:
        input.PushPointer({PointerEvent::Kind::Move, im.PointerIdFor(e.tfinger.fingerId),
                           im.FingerPixel(e.tfinger.x, e.tfinger.y)});
        break;
      case SDL_FINGERUP:
        input.PushPointer({PointerEvent::Kind::Up, im.PointerIdFor(e.tfinger.fingerId),
                           im.FingerPixel(e.tfinger.x, e.tfinger.y)});
        im.fingers.erase(e.tfinger.fingerId);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
          im.controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = im.controllers.find(e.cdevice.which); it != im.controllers.end()) {
          SDL_GameControllerClose(it->second);
          im.controllers.erase(it);
        }
        break;
      case SDL_CONTROLLERAXISMOTION: {
        const float travel = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        Vector2 stick = input.LeftStick();
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
          stick.x = travel;
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
          stick.y = travel;
        else
          break;
        input.SetLeftStick(stick);
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const GamepadButton button = SdlKeyMap::FromControllerButton(e.cbutton.button);
        if (button == GamepadButton::Count) break;
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
          input.PressButton(button);
        else
          input.ReleaseButton(button);
        break;
      }
      default:
        break;
    }
  }
}

bool SdlPlatform::QuitRequested() const {
  return impl->quit;
}

bool SdlPlatform::CanQuit() const {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return true;
#endif
}

#ifdef __EMSCRIPTEN__
// The page's address with the fragment, to the clipboard and, where there is one, the share
// sheet. The clipboard wants the press that asked for it, which is still being handled here.
// clang-format off
EM_JS(int, ShareLink, (const char* fragment), {
  var url = location.href.split('#')[0] + '#' + UTF8ToString(fragment);
  Module.sharedLink = url;
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(url).catch(function () {});
  if (navigator.share) navigator.share({url: url}).catch(function () {});
  return 1;
});
// clang-format on
#endif

bool SdlPlatform::CanReadClipboard() const {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return true;
#endif
}

std::optional<std::string> SdlPlatform::ClipboardText() {
#ifdef __EMSCRIPTEN__
  return std::nullopt;
#else
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string copy(text);
  SDL_free(text);
  return copy;
#endif
}

bool SdlPlatform::ShareText(const std::string& text, const std::string& fragment) {
#ifdef __EMSCRIPTEN__
  (void)text;
  return ShareLink(fragment.c_str()) != 0;
#else
  (void)fragment;
  return SDL_SetClipboardText(text.c_str()) == 0;
#endif
}

float SdlPlatform::NextDeltaTime() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const Uint64 last = impl->lastCounter;
  impl->lastCounter = now;
  if (last == 0 || impl->fixedStep) return 1.0f / 60.0f;
  const double seconds =
      static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(MAX_DELTA_TIME)));
}

void SdlPlatform::RenderFrame(World& world) {
  const float seconds = Runtime::HasCurrent() ? static_cast<float>(Runtime::Current().Time()) : 0;
  // A frame that would look like the one on screen is neither drawn nor presented; nothing is
  // drawn while the browser holds the GL context back.
  if (impl->renderer && impl->renderer->RenderFrame(world, Screen::WindowSize(), seconds)) {
    if (impl->probeSwap)
      impl->SwapAndProbe();
    else
      SDL_GL_SwapWindow(impl->window);
    ++impl->presented;
  }
  // Where the swap does not wait for the display (no vsync, a virtual display, nothing new to
  // present), a sleep to the display's next refresh keeps the loop from spinning a core. In a
  // browser the page's animation frames pace the loop, and a delay would only spin its one thread.
#ifndef __EMSCRIPTEN__
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double spent =
      static_cast<double>(SDL_GetPerformanceCounter() - impl->lastCounter) / frequency;
  if (impl->paced && impl->lastCounter != 0 && spent < impl->minFrameSeconds)
    SDL_Delay(static_cast<Uint32>((impl->minFrameSeconds - spent) * 1000.0));
#endif
}

void SdlPlatform::KeepFramesReadable(bool keep) {
  impl->keepReadable = keep;
  if (impl->renderer) impl->renderer->KeepFramesReadable(keep);
}

bool SdlPlatform::SaveScreenshot(const std::string& path) {
  PixelImage image;
  if (!impl->renderer || !impl->renderer->ReadFrame(image)) {
    Log::Error("no screenshot: nothing readable has been drawn yet (" + path + ")");
    return false;
  }
  if (!image.SavePng(path)) {
    Log::Error("cannot write the screenshot " + path);
    return false;
  }
  return true;
}

void SdlPlatform::AttachAudio(AudioMixer& mixer) {
  // When muted, the device is not even tried. A failed open gives the same false, and both lead to
  // silent advancing.
  impl->audioOpen = !impl->mute && OpenSdlAudio(mixer);
}

void SdlPlatform::AdvanceAudio(AudioMixer& mixer, float deltaTime) {
  // Without a device nothing pulls the mixer, so it keeps time on its own.
  if (!impl->audioOpen) mixer.AdvanceSilently(deltaTime);
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Updates the size at once, without waiting for the window event that follows.
  impl->UpdateWindowSize();
}

bool SdlPlatform::IsFullscreen() const {
  return (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::string SdlPlatform::LocaleFromEnvironment(const char* lcAll, const char* lcMessages,
                                               const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (!value || !*value) continue;
    const std::string locale(value);
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return {};
    return locale;
  }
  return {};
}

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, BrowserLanguage, (char* out, int size), {
  stringToUTF8(navigator.language || "", out, size);
});
EM_JS(int, BrowserPrefersReducedMotion, (), {
  return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
// clang-format on
#endif

std::string SdlPlatform::SystemLocale() const {
#ifdef __EMSCRIPTEN__
  char language[64] = {};
  BrowserLanguage(language, sizeof language);
  return language;
#else
  return LocaleFromEnvironment(SDL_getenv("LC_ALL"), SDL_getenv("LC_MESSAGES"), SDL_getenv("LANG"));
#endif
}

bool SdlPlatform::PrefersReducedMotion() const {
#ifdef __EMSCRIPTEN__
  return BrowserPrefersReducedMotion() != 0;
#else
  return false;
#endif
}

int SdlPlatform::DrawCallsLastFrame() const {
  return impl->renderer ? impl->renderer->DrawCallsLastFrame() : 0;
}

std::array<int, 4> SdlPlatform::DrawnAreaLastFrame() const {
  return impl->renderer ? impl->renderer->LastDrawnArea() : std::array<int, 4>{};
}

long SdlPlatform::PresentedFrames() const {
  return impl->presented;
}

}  // namespace Engine
