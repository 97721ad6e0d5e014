// The player's own stages on disk: names that can only ever be a file in the stages folder,
// what is listed, and a damaged or oversized file refused with its reason and left alone.
#include "game/editor/UserStages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "tests/common/ServiceFixture.h"

namespace StackstepTests {
namespace {

using Game::Editor::StageDraft;
using Game::Editor::UserStages;

class UserStagesTest : public ServiceFixture {
 protected:
  // Puts a file into the folder without going through UserStages::Save, so tests can plant content
  // that Save would not write. The temporary stream closes at the end of its statement, so the
  // text is on disk before the next call reads it.
  void Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories(dataDir / "stages");
    std::ofstream(dataDir / "stages" / file) << text;
  }
  // As the result is empty for a stage that loaded, a test can use it both as a check and as
  // failure text.
  static std::string Error(const std::string& name) {
    const auto loaded = UserStages::Load(name);
    const auto* error = std::get_if<Game::Editor::EditorReason>(&loaded);
    return error ? error->English() : std::string();
  }
};

TEST_F(UserStagesTest, ANameIsOnlyEverAFileInTheStagesFolder) {
  // Dots and slashes vanish, a run of spaces becomes one dash, and spaces at the ends are dropped.
  // The 26 letters are cut to 24, and "..." leaves no name at all.
  const struct {
    const char* typed;
    const char* name;
  } CASES[] = {
      {"My Tower", "My-Tower"},
      {"../../prefs", "prefs"},
      {"a/b\\c", "abc"},
      {"  spaced  out ", "spaced-out"},
      {"...", ""},
      {"über", "ber"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx"},
  };
  for (const auto& c : CASES) EXPECT_EQ(UserStages::CleanName(c.typed), c.name) << c.typed;
  EXPECT_EQ(UserStages::Save("", StageDraft::Blank(4, 3, 0), "RRR"),
            Game::Editor::EditorReason(Game::Editor::EditorReason::Code::NoName));
  // Load does not clean a name as CleanName does: "../prefs" is refused as typed and not read as
  // "prefs".
  EXPECT_EQ(Error("../prefs"), "no stage is named '../prefs'");
}

TEST_F(UserStagesTest, SavedStagesAreListedByNameAndLoadBackWithTheirSolution) {
  const StageDraft draft = StageDraft::Blank(4, 3, 1);
  // Saved in reverse alphabetical order, so that List() has to sort to give "a-b" first.
  ASSERT_EQ(UserStages::Save("zig", draft, "RRR"), std::nullopt);
  ASSERT_EQ(UserStages::Save("a-b", draft, "RRR"), std::nullopt);
  Write("notes.txt", "not a stage");
  // The extension fits but the space does not survive CleanName, so the file stays out of the
  // list.
  Write("bad name.toml", "not listed");
  EXPECT_EQ(UserStages::List(), (std::vector<std::string>{"a-b", "zig"}));
  const auto loaded = UserStages::Load("zig");
  ASSERT_TRUE(std::holds_alternative<UserStages::Loaded>(loaded)) << Error("zig");
  EXPECT_EQ(std::get<UserStages::Loaded>(loaded).Draft, draft);
  EXPECT_EQ(std::get<UserStages::Loaded>(loaded).Solution, "RRR");
  // Saving again replaces the file whole; nothing is left beside it.
  ASSERT_EQ(UserStages::Save("zig", StageDraft::Blank(5, 3, 1), "RRRR"), std::nullopt);
  EXPECT_EQ(std::get<UserStages::Loaded>(UserStages::Load("zig")).Draft.Columns(), 5);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir / "stages"))
    files.push_back(entry.path().filename().string());
  // directory_iterator gives entries in no specified order, so they are sorted before the
  // comparison.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files,
            (std::vector<std::string>{"a-b.toml", "bad name.toml", "notes.txt", "zig.toml"}));
}

TEST_F(UserStagesTest, ADamagedOrOversizedFileSaysWhyAndStaysAsItWas) {
  // The map's triple quote is never closed, and the text ends on its third line, the one the
  // message names.
  const std::string damaged = "clone_limit = 1\nmap = \"\"\"\nS.G\n";
  Write("broken.toml", damaged);
  // Well-formed text whose map is 11 columns wide, so it is refused for its size and not as
  // damaged.
  Write("huge.toml",
        "clone_limit = 0\ncamera_offset = [0, 0]\ncamera_size_offset = 0\nmap = \"\"\"\n"
        "S.........G\n###########\n\"\"\"\n");
  EXPECT_EQ(Error("broken"), "stage 'broken' is damaged (line 3)");
  EXPECT_EQ(Error("huge"), "stage 'huge' is too large");
  // A proper name without a file behind it reads as damaged too, but with no line number.
  EXPECT_EQ(Error("missing"), "stage 'missing' is damaged");
  std::ifstream in(dataDir / "stages" / "broken.toml");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

}  // namespace
}  // namespace StackstepTests
