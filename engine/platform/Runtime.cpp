#include "engine/platform/Runtime.h"

#include "engine/core/Trace.h"
#include "engine/platform/internal/SlowFrameDetector.h"
#include "engine/ui/internal/UiSystem.h"

namespace Engine {

Runtime::Runtime(std::unique_ptr<Platform> platformBackend)
    : platform(std::move(platformBackend)),
      ui(std::make_unique<UiSystem>()),
      slowFrames(std::make_unique<SlowFrameDetector>()),
      world(std::make_unique<World>()),
      scenes(std::make_unique<SceneManager>(*world)) {
  platform->AttachAudio(mixer);
}

Runtime::~Runtime() {
  // Objects go first, while the services their destroy notices may call (the scene manager
  // included) still exist.
  world.reset();
  scenes.reset();
  Trace::RuntimeEnded(Time());
}

Runtime& Runtime::Current() {
  return CurrentInstance<Runtime>::Get();
}

bool Runtime::HasCurrent() {
  return CurrentInstance<Runtime>::Exists();
}

// The one place that fixes the order of a frame. Every subsystem relies on it:
//   1. platform events into the input state (and scripted input)
//   2. UI pointer dispatch: down, up, click to the topmost hit element
//   3. started notices for new components
//   4. per-frame updates and per-frame streams, in creation order
//   5. timers that are due
//   6. tween step
//   7. scene-load routines step
//   8. deferred destruction, then scene activation
//   9. render and present (and headless audio advance)
void Runtime::Step(float deltaTime) {
  slowFrames->FrameStarted();
  timers.AdvanceClock(deltaTime);
  input.BeginFrame();
  platform->PollEvents(input);
  for (auto& hook : inputHooks) hook(input, deltaTime);
  // After the hooks, so a script's F11 is the same key as the keyboard's.
  if (input.GetKeyDown(Key::F11)) platform->SetFullscreen(!platform->IsFullscreen());

  ui->DispatchPointer(*world, input);

  world->RunStarted();

  world->RunUpdates(deltaTime);

  timers.RunDue();

  tweens.Step(deltaTime);

  scenes->StepOperations();

  world->FlushDestroyed();
  scenes->ActivateReady();

  platform->RenderFrame(*world);
  platform->AdvanceAudio(mixer, deltaTime);
  ++frameCount;
  // Only a real window's frames keep a player waiting; a headless frame's time is the machine's.
  // The frame the player waits for ends with its present: a check's screenshot after it is not
  // part of it.
  slowFrames->FrameEnded(Trace::Enabled() && !platform->IsHeadless());
  for (auto& hook : frameEndHooks) hook();
}

void Runtime::ExcuseSlowFrame() {
  slowFrames->Excuse();
}

void Runtime::RunFor(float seconds) {
  const double end = timers.Now() + seconds - 1e-6;
  while (timers.Now() < end) Step();
}

void Runtime::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Step();
}

TimerHandle After(float delaySeconds, std::function<void()> action, const SceneObject* boundTo) {
  return Runtime::Current().Timers().After(delaySeconds, std::move(action), boundTo);
}

}  // namespace Engine
