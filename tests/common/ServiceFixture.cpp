/*
 * Sets up and takes down the world that the service tests run in, and reads back what the services
 * left in the trace and the store file. The constructor clears the class-wide state, points the
 * store and the trace at fresh folders, and only then builds the runtime. The destructor drops the
 * runtime first, while the trace is still open, and clears the class-wide state again before it
 * deletes the folders. TraceArgs filters what TraceEvents returns, and both read the file anew at
 * each call.
 */
#include "tests/common/ServiceFixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/access/AccessSettings.h"
#include "common/audio/AudioManager.h"
#include "common/save/SaveManager.h"
#include "common/save/StoreNotice.h"
#include "common/transition/TransitionManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteLibrary.h"
#include "game/game_manager/GameStateHandler.h"

namespace StackstepTests {

namespace {

// Needs a running test, since the folder carries its name: current_test_info() is null outside
// one.
std::filesystem::path FreshDir(const std::string& stem) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps suites that run at once from several build trees apart.
  std::string name =
      stem + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
  // Parameterized suites and tests have slashes in their names, which would turn one folder into a
  // nested path.
  for (char& c : name)
    if (c == '/') c = '_';
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  // A folder left by an earlier run with the same process id would otherwise bring its old store
  // into this test.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

ServiceFixture::ServiceFixture(const PlatformMaker& makePlatform) {
  ResetClassState();
  dataDir = FreshDir("stackstep-data");
  tracePath = FreshDir("stackstep-trace") / "trace.txt";
  Engine::Log::SetQuiet(true);
  EXPECT_FALSE(Engine::PreferenceStore::I().Open(dataDir.string()).has_value());
  EXPECT_FALSE(Engine::Trace::Open(tracePath.string()).has_value());
  Engine::Random::Seed(7);
  std::unique_ptr<Engine::Platform> platform = makePlatform ? makePlatform() : nullptr;
  if (!platform) platform = std::make_unique<Engine::HeadlessPlatform>(FRAME);
  runtime = std::make_unique<Engine::Runtime>(std::move(platform));
}

ServiceFixture::~ServiceFixture() {
  runtime.reset();
  Engine::Trace::Close();
  Engine::Log::SetQuiet(false);
  ResetClassState();
  std::filesystem::remove_all(dataDir);
  std::filesystem::remove_all(tracePath.parent_path());
}

bool ServiceFixture::LoadRenderAssetsIfMissing() {
  if (!Engine::SpriteLibrary::Names().empty()) return false;
  const auto error =
      Engine::LoadRenderAssets(std::filesystem::path(STACKSTEP_BINARY_DIR) / "assets");
  EXPECT_FALSE(error.has_value()) << (error ? error->Message() : "");
  return true;
}

void ServiceFixture::ReleaseRenderAssets(bool loadedHere) {
  if (loadedHere) Engine::SpriteLibrary::Reset();
}

void ServiceFixture::ResetClassState() {
  Game::GameManager::GameStateHandler::ResetForTests();
  Common::Save::SaveManager::ResetForTests();
  Common::Access::AccessSettings::ResetForTests();
  Common::Save::StoreNotice::ResetForTests();
  Common::Audio::AudioManager::ResetForTests();
  Common::Transition::TransitionManager::ResetForTests();
  Engine::PreferenceStore::ResetForTests();
  Engine::ClipLibrary::Clear();
  Engine::AudioListener::Reset();
}

std::vector<std::string> ServiceFixture::TraceEvents() const {
  std::ifstream in(tracePath);
  std::vector<std::string> events;
  std::string line;
  while (std::getline(in, line)) {
    // The time ends at the first space, so `0.3 se move` becomes `se move`; a line without a space
    // still gives an empty entry, which keeps one entry per line.
    const std::size_t space = line.find(' ');
    events.push_back(space == std::string::npos ? std::string() : line.substr(space + 1));
  }
  return events;
}

std::vector<std::string> ServiceFixture::TraceArgs(std::string_view kind) const {
  std::vector<std::string> args;
  for (const std::string& event : TraceEvents()) {
    const std::size_t space = event.find(' ');
    // Without a space, substr takes the whole event, so a kind without arguments still matches and
    // yields an empty string.
    const std::string_view eventKind = std::string_view(event).substr(0, space);
    if (eventKind != kind) continue;
    args.push_back(space == std::string::npos ? std::string() : event.substr(space + 1));
  }
  return args;
}

std::string ServiceFixture::StoreFileText() const {
  std::ifstream in(dataDir / "prefs.toml");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void ServiceFixture::CreateSaveManager(const std::string& name) {
  Engine::CreateObject(name).AddComponent<Common::Save::SaveManager>();
}

}  // namespace StackstepTests
