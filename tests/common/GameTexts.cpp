// Every game test reads its texts from the game's own catalogues, in English unless it picks
// another language itself: the catalogues load once for the process, and each test starts in
// English again, so a test that switches and fails cannot leave the next one in Japanese.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/Localization.h"

namespace {

class LoadCatalogues : public ::testing::Environment {
 public:
  void SetUp() override {
    const auto error = Engine::Localization::LoadDirectory(
        std::filesystem::path(STACKSTEP_BINARY_DIR) / "assets" / "lang");
    ASSERT_FALSE(error) << error->Message();
  }
};

class StartInEnglish : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Engine::Localization::SetLanguage(Engine::Localization::FALLBACK);
  }
};

// gtest owns both once handed over.
[[maybe_unused]] const bool REGISTERED = [] {
  ::testing::AddGlobalTestEnvironment(new LoadCatalogues);
  ::testing::UnitTest::GetInstance()->listeners().Append(new StartInEnglish);
  return true;
}();

}  // namespace
