// The tutorial list as authored: a good file read in full, and each kind of mistake reported
// with its line.
#include <gtest/gtest.h>

#include <string>

#include "game/stage/tutorial/TutorialFileLoader.h"

namespace StackstepTests {
namespace {

using Game::Stage::Tutorial::TutorialFileLoader;

// Records keep the order of the file and are not sorted by stage id: stage 3 is written first and
// stays first.
TEST(TutorialFileLoaderTest, AGoodFileGivesEveryTutorialAndBoardInOrder) {
  Engine::AssetError error;
  const auto records = TutorialFileLoader::Parse(R"(
[[tutorials]]
stage = 3

[[tutorials.boards]]
picture = "tutorial_board_clone"
at = [2, 3.5]
touch = [[2, 1], [2, 1]]

[[tutorials.boards]]
picture = "tutorial_board_blank"
at = [-0.5, 1.25]
touch = [[0, 1], [4, 2]]

[[tutorials]]
stage = 1

[[tutorials.boards]]
picture = "tutorial_board_move"
at = [2.5, 2.6]
touch = [[1, 1], [4, 1]]
)",
                                                 "inline.toml", error, false);
  // The value and the sizes are asserted, not just expected, because the lines after them
  // dereference the result and index into it.
  ASSERT_TRUE(records.has_value()) << error.Message();
  ASSERT_EQ(records->size(), 2u);
  const auto& three = (*records)[0];
  EXPECT_EQ(three.StageId, 3);
  ASSERT_EQ(three.Boards.size(), 2u);
  EXPECT_EQ(three.Boards[0].Picture, "tutorial_board_clone");
  // A board's position may be fractional, while its touch corners are whole cells held as
  // integers.
  EXPECT_EQ(three.Boards[0].At, (Engine::Vector2{2.0f, 3.5f}));
  EXPECT_EQ(three.Boards[1].At, (Engine::Vector2{-0.5f, 1.25f}));
  EXPECT_EQ(three.Boards[1].TouchFrom, (Engine::Vector2Int{0, 1}));
  EXPECT_EQ(three.Boards[1].TouchTo, (Engine::Vector2Int{4, 2}));
  EXPECT_EQ(three.Boards[1].Line, 10);
  EXPECT_EQ((*records)[1].StageId, 1);
}

TEST(TutorialFileLoaderTest, AnEmptyFileHasNoTutorials) {
  Engine::AssetError error;
  // A file holding only a comment parses to an empty list, which is different from the missing
  // value that signals an error.
  const auto records = TutorialFileLoader::Parse("# nothing yet\n", "empty.toml", error, false);
  ASSERT_TRUE(records.has_value());
  EXPECT_TRUE(records->empty());
}

TEST(TutorialFileLoaderTest, MistakesNameTheirLineAndWhatIsWrong) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"stages = 1\n", 1, "unknown key 'stages'"},
      {"[[tutorials]]\nstage = 0\n[[tutorials.boards]]\npicture = \"a\"\nat = [0, 0]\n"
       "touch = [[0, 0], [0, 0]]\n",
       1, "stage id of 1 or more"},
      {"[[tutorials]]\nstage = 2\n", 1, "at least one"},
      {"[[tutorials]]\nstage = 2\nlevel = 1\n", 3, "unknown key 'level'"},
      {"[[tutorials]]\nstage = 2\n[[tutorials.boards]]\nat = [0, 0]\ntouch = [[0, 0], [0, 0]]\n", 3,
       "needs a picture"},
      {"[[tutorials]]\nstage = 2\n[[tutorials.boards]]\npicture = \"a\"\nat = [0]\n"
       "touch = [[0, 0], [0, 0]]\n",
       3, "at = [column, row]"},
      {"[[tutorials]]\nstage = 2\n[[tutorials.boards]]\npicture = \"a\"\nat = [0, 0]\n"
       "touch = [[0, 0]]\n",
       3, "touch = [[column, row], [column, row]]"},
      {"[[tutorials]]\nstage = 2\n[[tutorials.boards]]\npicture = \"a\"\nat = [0, 0]\n"
       "touch = [[0.5, 0], [1, 0]]\n",
       3, "touch = [[column, row], [column, row]]"},
      {"[[tutorials]]\nstage = 2\n[[tutorials.boards]]\npicture = \"a\"\nat = [0, 0]\n"
       "touch = [[3, 0], [1, 0]]\n",
       3, "lower left to the upper right"},
      {"[[tutorials]]\nstage = 2\n[[tutorials.boards]]\npicture = \"a\"\nsize = 2\n", 5,
       "unknown key 'size'"},
      {"[[tutorials]\n", 1, ""},
  };
  for (const Case& c : cases) {
    // A new error for each case keeps the path, line or reason of an earlier one from satisfying
    // these checks.
    Engine::AssetError error;
    const auto records = TutorialFileLoader::Parse(c.text, "bad.toml", error, false);
    EXPECT_FALSE(records.has_value()) << c.text;
    EXPECT_EQ(error.Path, "bad.toml");
    EXPECT_EQ(error.Line, c.line) << c.text << error.Message();
    // Only a fragment of the reason is matched, so the rest of the wording can change without
    // breaking the table.
    EXPECT_NE(error.Reason.find(c.reason), std::string::npos) << error.Message();
  }
}

TEST(TutorialFileLoaderTest, AMissingFileIsAnErrorNamingIt) {
  Engine::AssetError error;
  EXPECT_FALSE(TutorialFileLoader::LoadFile("/nonexistent/tutorials.toml", error, false));
  EXPECT_EQ(error.Path, "/nonexistent/tutorials.toml");
  EXPECT_EQ(error.Line, 0);
}

}  // namespace
}  // namespace StackstepTests
