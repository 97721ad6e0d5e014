// Where the binary looks for its assets, in order, and what it says when none holds them.
#include "app/AssetLocator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using App::AssetLocator;

// Gives each test a temporary install tree holding only an empty prefix/bin. The process id in its
// name keeps test processes running side by side out of each other's files.
class AssetLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("stackstep-locator-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left if it ended before TearDown.
    fs::remove_all(root);
    fs::create_directories(root / "prefix" / "bin");
  }
  void TearDown() override { fs::remove_all(root); }
  // Makes dir an asset folder with the least content these tests use: a catalogue that lists no
  // stages.
  void Assets(const fs::path& dir) {
    fs::create_directories(dir / "stages");
    std::ofstream(dir / "stages" / "catalogue.toml") << "stages = []\n";
  }
  fs::path root;
};

struct LookCase {
  const char* name;
  bool atEnvironment, beside, installed;
  bool environmentSet;
  const char* found;  // relative to root; "" when none
};

// Each row says which of the three places hold assets and whether the variable is set, then names
// the one that must win.
TEST_F(AssetLocatorTest, LooksAtTheVariableThenBesideTheBinaryThenTheInstallPrefix) {
  const LookCase cases[] = {
      {"installed", false, false, true, false, "prefix/share/stackstep"},
      {"build tree wins over an install", false, true, true, false, "prefix/bin/assets"},
      {"the variable wins", true, true, true, true, "mine"},
      // A folder named outright is the only one meant: no falling back past a typo.
      {"a wrong variable", false, true, true, true, ""},
      {"nowhere", false, false, false, false, ""},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture, so the tree is rebuilt to keep one row's assets from satisfying
    // the next.
    fs::remove_all(root);
    fs::create_directories(root / "prefix" / "bin");
    if (c.atEnvironment) Assets(root / "mine");
    if (c.beside) Assets(root / "prefix" / "bin" / "assets");
    if (c.installed) Assets(root / "prefix" / "share" / "stackstep");
    // The path is passed whenever environmentSet is true, even if the folder was not made; that is
    // how the wrong variable row names a missing folder while both other places hold assets.
    const std::string variable = (root / "mine").string();
    const auto result =
        AssetLocator::Find(root / "prefix" / "bin", c.environmentSet ? variable.c_str() : nullptr);
    if (*c.found) {
      ASSERT_TRUE(result.Found);
      EXPECT_EQ(*result.Found, root / c.found);
    } else {
      EXPECT_FALSE(result.Found);
    }
  }
}

TEST_F(AssetLocatorTest, TheErrorNamesEveryPlaceLookedAt) {
  const auto result = AssetLocator::Find(root / "prefix" / "bin", nullptr);
  ASSERT_FALSE(result.Found);
  EXPECT_EQ(AssetLocator::NotFoundMessage(result),
            "no assets found; looked in " + (root / "prefix/bin/assets").string() + ", " +
                (root / "prefix/share/stackstep").string());
  // With a variable given, the message lists that path alone, tagged with the variable's name.
  const std::string variable = (root / "typo").string();
  EXPECT_EQ(AssetLocator::NotFoundMessage(AssetLocator::Find(root, variable.c_str())),
            "no assets found; looked in " + variable + " (STACKSTEP_ASSETS)");
}

}  // namespace
