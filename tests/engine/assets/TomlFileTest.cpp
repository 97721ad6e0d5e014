/*
 * Checks how TOML files are found in a folder, read and parsed, and how each step reports failure.
 * Listing gives its failure through an error code, while reading and parsing return an error
 * object that is empty on success. The fixture builds a small folder tree on disk that the tests
 * share in form but not in content, as it is made afresh for each.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/TomlFile.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class TomlFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("stackstep-toml-file-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    // A folder with the ending of a TOML file: the listing must leave it out, and reading it must
    // fail.
    fs::create_directories(dir / "folder.toml");
    // "b" is written before "a", so the sorted result cannot simply be the order of creation.
    for (const char* name : {"b.toml", "a.toml", "notes.txt", "sub/c.toml"})
      std::ofstream(dir / name) << "key = 1\n";
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

TEST_F(TomlFileTest, ListsTheTomlFilesOfAFolderSortedAndOnlyGoesDeeperWhenAsked) {
  std::error_code failure;
  EXPECT_EQ(TomlFile::List(dir, false, failure),
            (std::vector<fs::path>{dir / "a.toml", dir / "b.toml"}));
  EXPECT_FALSE(failure);
  EXPECT_EQ(TomlFile::List(dir, true, failure),
            (std::vector<fs::path>{dir / "a.toml", dir / "b.toml", dir / "sub" / "c.toml"}));
  EXPECT_FALSE(failure);
  EXPECT_TRUE(TomlFile::List(dir / "gone", false, failure).empty());
  // The empty list alone would look like a folder without TOML files; the error code tells the two
  // apart.
  EXPECT_TRUE(failure);
}

TEST_F(TomlFileTest, ReadsAndParsesAFileOrSaysWhereItFailed) {
  std::string text;
  // A result that tests false means success.
  ASSERT_FALSE(TomlFile::Read(dir / "a.toml", text));
  toml::table table;
  ASSERT_FALSE(TomlFile::Parse(text, "a.toml", table));
  ASSERT_NE(table.get("key"), nullptr);
  EXPECT_EQ(TomlFile::LineOf(*table.get("key")), 1);

  const auto unread = TomlFile::Read(dir / "folder.toml", text);
  ASSERT_TRUE(unread);
  EXPECT_EQ(unread->Message(), (dir / "folder.toml").string() + ": cannot read a directory");

  const auto broken = TomlFile::Parse("ok = 1\n\nkey = = 2\n", "broken.toml", table);
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->Path, "broken.toml");
  EXPECT_EQ(broken->Line, 3);
  EXPECT_FALSE(broken->Reason.empty());
}

}  // namespace
}  // namespace Engine
