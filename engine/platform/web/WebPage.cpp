#include "engine/platform/web/WebPage.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

constexpr double STORE_RETRY_MS = 5000.0;

std::function<void()> frameFunction;
double retryStoreAt = 0.0;

// The page keeps what the browser tests and the loading screen read: when the first frame was
// drawn, how many frames ran, and what the latest frames cost (milliseconds).
// clang-format off
EM_JS(void, NoteFrameCost, (double cost), {
  if (Module.firstFrameAt === undefined) {
    Module.firstFrameAt = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
  }
  Module.frameCount = (Module.frameCount || 0) + 1;
  Module.frameCosts = Module.frameCosts || [];
  Module.frameCosts.push(cost);
  if (Module.frameCosts.length > 600) Module.frameCosts.shift();
});
// clang-format on

void RunFrame() {
  const double start = emscripten_get_now();
  frameFunction();
  // A closed tab or a reload gives no quit to save at: whatever reached the store this frame is
  // written through at once (and copied on to IndexedDB by the saved listener).
  // A write that failed (and was logged) is tried again after a pause, not at every frame.
  PreferenceStore& store = PreferenceStore::I();
  if (store.IsOpen() && store.HasUnsavedChanges() && start >= retryStoreAt && !store.Save())
    retryStoreAt = start + STORE_RETRY_MS;
  NoteFrameCost(emscripten_get_now() - start);
}

// Where the browser can vibrate; the page counts the pulses it passed on (for its tests).
// clang-format off
EM_JS(void, Vibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
  Module.vibrations = (Module.vibrations || 0) + 1;
});

EM_JS(void, ShowStopped, (int status), {
  if (Module.onStopped) Module.onStopped(status);
});
// clang-format on

bool SoundIsOn() {
  return Runtime::HasCurrent() && !Runtime::Current().Mixer().Muted() &&
         AudioListener::MasterVolume() > 0.0f;
}

}  // namespace

void WebPage::Install() {
  PreferenceStore::I().SetSavedListener([] { EM_ASM({ Module.persistStore(); }); });
  // A phone that buzzes while the player has turned the sound off would be a surprise.
  Haptics::SetHandler([](int milliseconds) {
    if (SoundIsOn()) Vibrate(milliseconds);
  });
}

void WebPage::Stopped(int status) {
  ShowStopped(status);
}

void WebPage::RunMainLoop(std::function<void()> frame) {
  frameFunction = std::move(frame);
  // 0 frames a second: at the display's refresh, through requestAnimationFrame.
  emscripten_set_main_loop(RunFrame, 0, 1);
  __builtin_unreachable();
}

}  // namespace Engine

// Called by web/pre.js when the page is hidden: what the game holds is stored, and the loop
// rests (the page pauses the sound) until the page shows again.
extern "C" EMSCRIPTEN_KEEPALIVE void stackstep_page_hidden() {
  Engine::Application::Suspend();
  emscripten_pause_main_loop();
}

extern "C" EMSCRIPTEN_KEEPALIVE void stackstep_page_shown() {
  emscripten_resume_main_loop();
}

// Frames drawn and shown since start (a frame that would look like the one on screen is not).
extern "C" EMSCRIPTEN_KEEPALIVE double stackstep_presented_frames() {
  if (!Engine::Runtime::HasCurrent()) return 0.0;
  const auto* sdl =
      dynamic_cast<const Engine::SdlPlatform*>(&Engine::Runtime::Current().GetPlatform());
  return sdl ? static_cast<double>(sdl->PresentedFrames()) : 0.0;
}

// Where the on-screen button of `action` ("play", "stage 1", "left", ...) is now, in canvas
// pixels: its left and top edges, width and height; false when none is on screen. Browser tests
// aim their touches with it, so a layout change does not break them, while the touch itself
// takes the player's path; they also measure the targets a finger has.
extern "C" EMSCRIPTEN_KEEPALIVE int stackstep_button_box(const char* action, float* box) {
  Engine::SceneObject* target = Engine::InputBindings::Resolve(action);
  if (!target) return 0;
  const auto* rect = target->GetComponent<Engine::RectTransform>();
  if (!rect) return 0;
  const Engine::UiRect layout = rect->LayoutRect();
  const Engine::Vector2 a = Engine::Screen::LayoutToWindow(layout.Min());
  const Engine::Vector2 b = Engine::Screen::LayoutToWindow(layout.Max());
  box[0] = std::min(a.x, b.x);
  box[1] = std::min(a.y, b.y);
  box[2] = std::abs(b.x - a.x);
  box[3] = std::abs(b.y - a.y);
  return 1;
}
