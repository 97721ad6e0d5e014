#pragma once
// A headless game world for the tests of the hub and the common services: every class-wide state
// reset, the preference store bound to a fresh temporary folder, the trace written to a file the
// test can read back, and the developer log kept quiet.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Runtime.h"

namespace StackstepTests {

class ServiceFixture : public ::testing::Test {
 protected:
  /// What a fixture runs on instead of the headless backend (a real window); one that makes
  /// nothing leaves the fixture headless.
  using PlatformMaker = std::function<std::unique_ptr<Engine::Platform>()>;

  ServiceFixture() : ServiceFixture(PlatformMaker{}) {}
  /// Runs on what `makePlatform` makes, called once the store and the trace are set up.
  explicit ServiceFixture(const PlatformMaker& makePlatform);
  ~ServiceFixture() override;

  Engine::Runtime& Runtime() { return *runtime; }
  void Step(int frames = 1) { runtime->RunFrames(frames); }

  /// The arguments of every trace line of `kind` written so far, in order.
  std::vector<std::string> TraceArgs(std::string_view kind) const;
  /// `kind args` of every trace line written so far (the time dropped), in order.
  std::vector<std::string> TraceEvents() const;
  /// The preference store file as it is on disk (empty when it does not exist).
  std::string StoreFileText() const;

  /// Builds a root object carrying a SaveManager, as the scenes do.
  void CreateSaveManager(const std::string& name = "Save");

  /// For a suite's set-up: loads the game's sprites, shaders and font unless the process already
  /// holds them (other suites load them once per process), and says whether it did.
  static bool LoadRenderAssetsIfMissing();
  /// For a suite's tear-down: undoes LoadRenderAssetsIfMissing when it loaded them.
  static void ReleaseRenderAssets(bool loadedHere);

  /// Seconds per frame of the headless platform.
  static constexpr float FRAME = 0.1f;

  std::filesystem::path dataDir;
  std::filesystem::path tracePath;

 private:
  static void ResetClassState();
  std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace StackstepTests
