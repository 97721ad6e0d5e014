#pragma once
#include "engine/platform/Platform.h"

namespace Engine {

/// No window, no GL, no audio device: a fixed time step that a test or `--headless` chooses.
class HeadlessPlatform : public Platform {
 public:
  /// `fixedStep` seconds per frame.
  explicit HeadlessPlatform(float fixedStep = 1.0f / 60.0f) : fixedStep(fixedStep) {}

  bool IsHeadless() const override { return true; }
  void PollEvents(InputState&) override {}
  bool QuitRequested() const override { return false; }
  float NextDeltaTime() override { return fixedStep; }
  void RenderFrame(World&) override {}
  bool SaveScreenshot(const std::string& path) override;
  void AttachAudio(AudioMixer&) override {}
  void AdvanceAudio(AudioMixer& mixer, float deltaTime) override;
  /// Nothing to show; the flag is kept so that tests can see F11 reach the platform.
  void SetFullscreen(bool on) override { fullscreen = on; }
  bool IsFullscreen() const override { return fullscreen; }

  /// Changes the seconds every later frame advances (a test that needs finer or coarser time).
  void SetFixedStep(float seconds) { fixedStep = seconds; }
  /// The seconds each frame advances.
  float FixedStep() const { return fixedStep; }

 private:
  float fixedStep;
  bool fullscreen = false;
};

}  // namespace Engine
