#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TimerQueue.h"
#include "engine/tween/TweenRunner.h"

namespace Engine {

class SlowFrameDetector;
class UiSystem;

/// Everything one running game owns: the platform backend, the world of scene objects and the
/// services of the frame loop. Exactly one is current; Step runs one frame (see Step for the
/// phase order).
class Runtime {
 public:
  /// Takes over `platform` and becomes the current runtime until it is destroyed.
  explicit Runtime(std::unique_ptr<Platform> platform);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  /// The current runtime; asserts that there is one.
  static Runtime& Current();
  /// Whether a runtime exists, for code that may run outside one (a tool, a loader test).
  static bool HasCurrent();

  /// Runs one frame of `deltaTime` seconds.
  void Step(float deltaTime);
  /// Runs one frame of the platform's next time step.
  void Step() { Step(platform->NextDeltaTime()); }
  /// Runs frames until `seconds` of game time have passed.
  void RunFor(float seconds);
  /// Runs `count` frames.
  void RunFrames(int count);

  /// Called in phase 1 after the platform's events, with the frame's delta: scripted input.
  void AddInputHook(std::function<void(InputState&, float)> hook) {
    inputHooks.push_back(std::move(hook));
  }
  /// Called at the very end of every frame (after present): screenshots, trace flushing.
  void AddFrameEndHook(std::function<void()> hook) { frameEndHooks.push_back(std::move(hook)); }

  /// The frame under way does a check's work (a script's screenshot): it is not traced as a
  /// slow frame, however long it takes.
  void ExcuseSlowFrame();

  /// The game asks to end (a quit button): the main loop stops after the present frame.
  void RequestQuit() { quitRequested = true; }
  /// Whether the game asked to end; the main loop checks it after each frame.
  bool QuitRequested() const { return quitRequested; }

  /// The backend: window, audio device and clock, or the headless stand-in.
  Platform& GetPlatform() { return *platform; }
  /// The scene objects of every loaded scene.
  World& GetWorld() { return *world; }
  /// The one-shot timers run in frame phase 5.
  TimerQueue& Timers() { return timers; }
  /// The tweens stepped in frame phase 6.
  TweenRunner& Tweens() { return tweens; }
  /// Scene registry and loads, stepped in frame phase 7.
  SceneManager& Scenes() { return *scenes; }
  /// This frame's keys, buttons and pointer events.
  InputState& Input() { return input; }
  /// The UI's pointer routing (engine side; game code goes through UiPointer).
  UiSystem& Ui() { return *ui; }
  /// The mixer every sound source plays through.
  AudioMixer& Mixer() { return mixer; }
  /// Seconds of main-loop time since start-up.
  double Time() const { return timers.Now(); }
  /// Frames stepped since start-up.
  long FrameCount() const { return frameCount; }

 private:
  std::unique_ptr<Platform> platform;
  AudioMixer mixer;
  TimerQueue timers;
  TweenRunner tweens;
  InputState input;
  // Held by pointer so that its header stays inside the engine.
  std::unique_ptr<UiSystem> ui;
  // A real window's slow frames, traced as `slow-frame MS`.
  std::unique_ptr<SlowFrameDetector> slowFrames;
  std::unique_ptr<World> world;
  std::unique_ptr<SceneManager> scenes;
  std::vector<std::function<void(InputState&, float)>> inputHooks;
  std::vector<std::function<void()>> frameEndHooks;
  long frameCount = 0;
  bool quitRequested = false;
  CurrentInstance<Runtime> currentInstance{*this};
};

}  // namespace Engine
