/*
 * Feeds stage files and catalogues to the loader and checks both the data read and the errors
 * reported. Single stages are parsed from text in memory, where the path is no more than a label
 * for the messages; catalogues need real files, which CatalogueTest writes to a folder of its own.
 * The refusal tests pin the line and a part of the reason, so shifting a line in a text or
 * rewording a message in the loader shows up here. Header supplies the required keys ahead of the
 * map, and many of the expected line numbers depend on its length.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/stage/StageFileLoader.h"

namespace Game::Stage {
namespace {

using Loader = StageFileLoader;
using Rules::CellKind;

constexpr const char* GOOD_STAGE = R"(clone_limit = 2
camera_offset = [0.5, -1]
camera_size_offset = 1.5
solution = "RCR"
note = "Two steps and a clone."
map = """
#...
#..G
##*#
"""
)";

TEST(StageFileLoaderTest, MapRowsAreReadTopToBottomIntoOriginIndices) {
  const Loader::StageResult result = Loader::ParseStage(GOOD_STAGE, "good.toml");
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty error list.
  ASSERT_TRUE(result.Ok()) << result.Errors.front().Message();
  const StageData& data = result.Stage->Data;

  EXPECT_EQ(data.Size, (Rules::GridSize{4, 3}));
  EXPECT_EQ(data.CloneLimit, 2);
  EXPECT_FLOAT_EQ(data.CameraPosOffset.x, 0.5f);
  EXPECT_FLOAT_EQ(data.CameraPosOffset.y, -1.0f);
  EXPECT_FLOAT_EQ(data.CameraSizeOffset, 1.5f);
  // The last written row is row 0: "##*#" makes the start and a goal origin index 2.
  EXPECT_EQ(data.StartBlockIdx, 2);
  // Goals come in origin-index order: bottom row first.
  EXPECT_EQ(data.GoalBlockIdxList, (std::vector<std::int32_t>{2, 7}));
  // The list describes the ground only: the start and the goals stand on Empty cells and are known
  // by their indices alone. Goal 7 is row 1, column 3 of a map 4 wide: 1 x 4 + 3.
  const std::vector<Game::Rules::CellKind> expected = {
      CellKind::Wall, CellKind::Wall,  CellKind::Empty, CellKind::Wall,   // row 0
      CellKind::Wall, CellKind::Empty, CellKind::Empty, CellKind::Empty,  // row 1
      CellKind::Wall, CellKind::Empty, CellKind::Empty, CellKind::Empty,  // row 2
  };
  EXPECT_EQ(data.BlockDataList, expected);
  EXPECT_EQ(result.Stage->Solution, "RCR");
  EXPECT_EQ(result.Stage->Note, "Two steps and a clone.");
  // This is the line of the map key itself; the first row stands on the line after it.
  EXPECT_EQ(result.Stage->MapLine, 6);
}

TEST(StageFileLoaderTest, SolutionAndNoteMayBeLeftOut) {
  const Loader::StageResult result = Loader::ParseStage(
      "clone_limit = 0\ncamera_offset = [0, 0]\ncamera_size_offset = 0\nmap = \"SG\"\n", "x.toml");
  ASSERT_TRUE(result.Ok());
  EXPECT_FALSE(result.Stage->Solution.has_value());
  EXPECT_FALSE(result.Stage->Note.has_value());
  EXPECT_EQ(result.Stage->Data.Size, (Rules::GridSize{2, 1}));
}

// The name becomes part of the test's name, so it may hold only letters and digits and must differ
// from case to case.
struct BadStageCase {
  const char* name;
  std::string text;
  // Counted from 1; a missing key has no line to point at and is reported with 0.
  int line;
  const char* reason;
};

std::string Header(const char* cloneLimit = "1") {
  return std::string("clone_limit = ") + cloneLimit +
         "\ncamera_offset = [0, 0]\ncamera_size_offset = 0\n";
}

// The kinds of ground come from their glyphs; the switch button follows the stage id unless the
// file says.
TEST(StageFileLoaderTest, OneWayCellsAndTheSwitchButtonAreStageData) {
  const Loader::StageResult plain = Loader::ParseStage(Header("0") + "map = \"S<>G\"\n", "x.toml");
  ASSERT_TRUE(plain.Ok()) << plain.Errors.front().Message();
  EXPECT_EQ(plain.Stage->Data.BlockDataList,
            (std::vector<CellKind>{CellKind::Empty, CellKind::OneWayLeft, CellKind::OneWayRight,
                                   CellKind::Empty}));
  // With no switch_button key the id decides: stage 3 has no button and stage 4 has one. A true in
  // the file gives the button even to stage 1, as checked below.
  EXPECT_FALSE(plain.Stage->Data.HasSwitchButton(3));
  EXPECT_TRUE(plain.Stage->Data.HasSwitchButton(4));

  const Loader::StageResult forced =
      Loader::ParseStage(Header("0") + "map = \"SG\"\nswitch_button = true\n", "x.toml");
  ASSERT_TRUE(forced.Ok()) << forced.Errors.front().Message();
  EXPECT_TRUE(forced.Stage->Data.HasSwitchButton(1));
}

class BadStageFileTest : public ::testing::TestWithParam<BadStageCase> {};

TEST_P(BadStageFileTest, IsRefusedWithItsLineAndReason) {
  const BadStageCase& c = GetParam();
  const Loader::StageResult result = Loader::ParseStage(c.text, "stages/bad.toml");

  ASSERT_FALSE(result.Ok());
  // Exactly one error is expected, so a text here must hold a single fault, and that fault must
  // not set off a second message.
  ASSERT_EQ(result.Errors.size(), 1u) << result.Errors.front().Message();
  const Loader::Error& error = result.Errors.front();
  EXPECT_EQ(error.Path, "stages/bad.toml");
  EXPECT_EQ(error.Line, c.line) << error.Message();
  // Only a part of the reason is compared, so a case names the words that matter and leaves the
  // rest of the sentence free.
  EXPECT_NE(error.Reason.find(c.reason), std::string::npos) << error.Message();
}

// The map starts on line 5 of every text built from Header(): "map = \"\"\"" is line 4.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfFault, BadStageFileTest,
    ::testing::Values(
        BadStageCase{"RaggedRow", Header() + "map = \"\"\"\n#S.G\n#..\n####\n\"\"\"\n", 6,
                     "map row 2 is 3 cells wide"},
        BadStageCase{"NoStart", Header() + "map = \"\"\"\n#..G\n####\n\"\"\"\n", 4, "no start"},
        BadStageCase{"TwoStarts", Header() + "map = \"\"\"\nS..G\n.*..\n####\n\"\"\"\n", 6,
                     "a second start"},
        BadStageCase{"NoGoal", Header() + "map = \"\"\"\n#S..\n####\n\"\"\"\n", 4, "no goal"},
        BadStageCase{"UnknownCharacter", Header() + "map = \"\"\"\n#S.G\n##x#\n\"\"\"\n", 6,
                     "unknown map character 'x' in row 2, column 3"},
        BadStageCase{"SwitchButtonAsText", Header() + "map = \"SG\"\nswitch_button = \"yes\"\n", 5,
                     "'switch_button' must be true or false, not a string"},
        BadStageCase{"EmptyMap", Header() + "map = \"\"\n", 4, "first row is empty"},
        BadStageCase{"NegativeCloneLimit", Header("-1") + "map = \"SG\"\n", 1,
                     "must not be negative"},
        BadStageCase{"HugeCloneLimit", Header("100000") + "map = \"SG\"\n", 1, "above the largest"},
        BadStageCase{"CloneLimitAsFloat", Header("1.5") + "map = \"SG\"\n", 1,
                     "'clone_limit' must be an integer, not a float"},
        BadStageCase{"MissingCloneLimit",
                     "camera_offset = [0, 0]\ncamera_size_offset = 0\nmap = \"SG\"\n", 0,
                     "missing key 'clone_limit'"},
        BadStageCase{"MissingMap", Header(), 0, "missing key 'map'"},
        BadStageCase{"MissingCameraOffset",
                     "clone_limit = 0\ncamera_size_offset = 0\nmap = \"SG\"\n", 0,
                     "missing key 'camera_offset'"},
        BadStageCase{"MissingCameraSize", "clone_limit = 0\ncamera_offset = [0, 0]\nmap = \"SG\"\n",
                     0, "missing key 'camera_size_offset'"},
        BadStageCase{"CameraOffsetOfThree",
                     "clone_limit = 0\ncamera_offset = [0, 0, 1]\ncamera_size_offset = 0\nmap = "
                     "\"SG\"\n",
                     2, "'camera_offset' must be an array of two numbers"},
        BadStageCase{"CameraOffsetOfText",
                     "clone_limit = 0\ncamera_offset = [\"a\", 0]\ncamera_size_offset = 0\nmap = "
                     "\"SG\"\n",
                     2, "'camera_offset' must be an array of two numbers"},
        BadStageCase{"CameraSizeAsText",
                     "clone_limit = 0\ncamera_offset = [0, 0]\ncamera_size_offset = \"big\"\nmap = "
                     "\"SG\"\n",
                     3, "'camera_size_offset' must be a number, not a string"},
        BadStageCase{"MapAsArray", Header() + "map = [\"SG\"]\n", 4,
                     "'map' must be a string, not an array"},
        BadStageCase{"SolutionWithOtherLetters", Header() + "map = \"SG\"\nsolution = \"RX\"\n", 5,
                     "only hold the letters"},
        BadStageCase{"SolutionAsNumber", Header() + "map = \"SG\"\nsolution = 3\n", 5,
                     "'solution' must be a string"},
        BadStageCase{"NoteOverTwoLines", Header() + "map = \"SG\"\nnote = \"a\\nb\"\n", 5,
                     "one line"},
        BadStageCase{"UnknownKey", Header() + "map = \"SG\"\nclone_limt = 3\n", 5,
                     "unknown key 'clone_limt'"},
        BadStageCase{"BrokenToml", Header() + "map = \"SG\n", 4, ""},
        BadStageCase{"CameraOffsetNan",
                     "clone_limit = 0\ncamera_offset = [nan, inf]\ncamera_size_offset = 0\nmap = "
                     "\"SG\"\n",
                     2, "'camera_offset' must hold numbers from -64 to 64, not nan"},
        BadStageCase{"CameraOffsetFarAway",
                     "clone_limit = 0\ncamera_offset = [0, -1e9]\ncamera_size_offset = 0\nmap = "
                     "\"SG\"\n",
                     2, "'camera_offset' must hold numbers from -64 to 64"},
        BadStageCase{"CameraSizeMinusInf",
                     "clone_limit = 0\ncamera_offset = [0, 0]\ncamera_size_offset = -inf\nmap = "
                     "\"SG\"\n",
                     3, "'camera_size_offset' must be a number from -5 to 64, not -inf"},
        BadStageCase{"CameraSizeBelowTheScreen",
                     "clone_limit = 0\ncamera_offset = [0, 0]\ncamera_size_offset = -100.0\nmap = "
                     "\"SG\"\n",
                     3, "from -5 to 64, not -100"},
        BadStageCase{"CameraSizeNan",
                     "clone_limit = 0\ncamera_offset = [0, 0]\ncamera_size_offset = nan\nmap = "
                     "\"SG\"\n",
                     3, "from -5 to 64, not nan"},
        BadStageCase{"MapTooWide",
                     Header() + "map = \"\"\"\nS" + std::string(64, '.') + "G\n\"\"\"\n", 5,
                     "the map is 66 x 1 cells; the largest is 64 x 64"},
        BadStageCase{"MapTooTall",
                     Header() + "map = \"\"\"\n" + std::string(64, '.') + "\nSG" +
                         [] {
                           // With the row of 64 dots and "SG" before them, these 64 rows make a
                           // map of 66, above the limit of 64. Its rows also differ in width, yet
                           // the size must be the only fault reported.
                           std::string rows;
                           // The newline goes in front of each row because the "SG" before them
                           // has none at its end.
                           for (int i = 0; i < 64; ++i) rows += "\n##";
                           return rows;
                         }() +
                         "\n\"\"\"\n",
                     5, "the largest is 64 x 64"},
        BadStageCase{"RunawayFirstRow",
                     Header() + "map = \"\"\"\n" + std::string(100000, '.') + "\nSG\n\"\"\"\n", 5,
                     "the map is 100000 x 2 cells"}),
    [](const ::testing::TestParamInfo<BadStageCase>& info) { return info.param.name; });

TEST(StageFileLoaderTest, EveryFaultOfAFileIsReportedAtOnce) {
  const Loader::StageResult result = Loader::ParseStage(
      "clone_limit = -2\ncamera_offset = 1\ncamera_size_offset = 0\nmap = \"\"\"\n..\n.\n\"\"\"\n",
      "many.toml");
  ASSERT_FALSE(result.Ok());
  ASSERT_EQ(result.Errors.size(), 3u);
  EXPECT_EQ(result.Errors[0].Message(),
            "many.toml:1: 'clone_limit' must not be negative (it is -2)");
  EXPECT_EQ(result.Errors[1].Line, 2);
  EXPECT_EQ(result.Errors[2].Line, 6);
}

TEST(StageFileLoaderTest, AMapOnTheLineOfItsQuotesCountsFromThatLine) {
  const Loader::StageResult result =
      Loader::ParseStage(Header() + "map = \"\"\"#S.G\n#.?#\"\"\"\n", "inline.toml");
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Errors.front().Line, 5);
}

TEST(StageFileLoaderTest, InvariantsOfARecordBuiltByHand) {
  StageData data;
  data.Size = {2, 1};
  data.BlockDataList = {CellKind::Wall, CellKind::Empty};
  data.StartBlockIdx = 0;
  data.GoalBlockIdxList = {1, 1, 2};
  data.CloneLimit = -1;

  // The reasons come in a fixed order: start, goals, clone limit. Cell 0 is a wall and cannot be
  // the start; goal 1 is fine the first time and refused the second; goal 2 lies past the two
  // cells and is reported as not empty.
  const std::vector<std::string> reasons = Loader::CheckInvariants(data);
  ASSERT_EQ(reasons.size(), 4u);
  EXPECT_NE(reasons[0].find("start cell 0"), std::string::npos);
  EXPECT_NE(reasons[1].find("goal cell 1 is listed twice"), std::string::npos);
  EXPECT_NE(reasons[2].find("goal cell 2 is not an empty cell"), std::string::npos);
  EXPECT_NE(reasons[3].find("clone limit -1"), std::string::npos);

  data.BlockDataList.pop_back();
  // The record still has its other faults, so front() also shows that a cell count that does not
  // match the size is reported ahead of them.
  EXPECT_NE(Loader::CheckInvariants(data).front().find("1 entries for 2 cells"), std::string::npos);
  data.Size = {0, 3};
  EXPECT_NE(Loader::CheckInvariants(data).front().find("has no cells"), std::string::npos);
}

// Gives each test an empty folder under the system's temporary directory and deletes it
// afterwards.
class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests apart when several processes run them at the
    // same time.
    dir = std::filesystem::temp_directory_path() /
          ("stackstep-catalogue-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed leaves its folder behind, and process ids come round again, so
    // anything old is cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary that is closed at the end of the statement, so the text is on disk
    // before a test calls the loader. An existing file is replaced. The name may include a
    // subfolder, but that folder must already exist, since a stream creates none.
    std::ofstream(dir / name) << text;
  }

  std::filesystem::path dir;
};

TEST_F(CatalogueTest, ListsTheStagesInCatalogueOrder) {
  Write("a.toml", Header("0") + "map = \"SG\"\n");
  Write("b.toml", Header("3") + "map = \"S.G\"\n");
  Write("catalogue.toml", "stages = [\"b.toml\", \"a.toml\"]\n");

  const Loader::CatalogueResult result = Loader::LoadCatalogue(dir / "catalogue.toml");
  ASSERT_TRUE(result.Ok()) << result.Errors.front().Message();
  ASSERT_EQ(result.Holder.StageDataList.size(), 2u);
  EXPECT_EQ(result.Holder.GetStageData(1).CloneLimit, 3);
  EXPECT_EQ(result.Holder.GetStageData(2).CloneLimit, 0);
  // Stages is indexed from 0 while GetStageData counts from 1, so Stages[1] and GetStageData(2)
  // are both a.toml.
  EXPECT_EQ(result.Stages[1].Path, (dir / "a.toml").string());
}

TEST_F(CatalogueTest, ABrokenStageOrEntryRefusesTheWholeCatalogue) {
  Write("a.toml", Header("0") + "map = \"SG\"\n");
  Write("bad.toml", Header("0") + "map = \"S.\"\n");
  Write("catalogue.toml",
        "stages = [\n\"a.toml\",\n\"bad.toml\",\n\"missing.toml\",\n\"a.toml\",\n7,\n]\n");

  const Loader::CatalogueResult result = Loader::LoadCatalogue(dir / "catalogue.toml");
  ASSERT_EQ(result.Errors.size(), 4u);
  EXPECT_TRUE(result.Holder.StageDataList.empty());
  EXPECT_EQ(result.Errors[0].Path, (dir / "bad.toml").string());
  EXPECT_NE(result.Errors[0].Reason.find("no goal"), std::string::npos);
  EXPECT_EQ(result.Errors[1].Path, (dir / "missing.toml").string());
  EXPECT_NE(result.Errors[1].Reason.find("cannot read"), std::string::npos);
  EXPECT_EQ(result.Errors[2].Line, 5);
  EXPECT_NE(result.Errors[2].Reason.find("listed twice"), std::string::npos);
  EXPECT_EQ(result.Errors[3].Line, 6);
}

TEST_F(CatalogueTest, ADirectoryOrDeviceIsRefusedUnread) {
  std::filesystem::create_directories(dir / "folder.toml");
  Write("catalogue.toml", "stages = [\"folder.toml\"]\n");

  const Loader::CatalogueResult listed = Loader::LoadCatalogue(dir / "catalogue.toml");
  ASSERT_EQ(listed.Errors.size(), 1u);
  EXPECT_EQ(listed.Errors[0].Message(),
            (dir / "folder.toml").string() + ": cannot read a directory");
  // Reading /dev/zero would never come to an end, so the kind of file has to be checked before its
  // content is read. The same holds for a stage and for a catalogue.
  EXPECT_EQ(Loader::LoadStageFile("/dev/zero").Errors.front().Message(),
            "/dev/zero: is not a regular file");
  EXPECT_EQ(Loader::LoadCatalogue("/dev/zero").Errors.front().Message(),
            "/dev/zero: is not a regular file");
}

TEST_F(CatalogueTest, ACatalogueWithoutStagesIsRefused) {
  Write("empty.toml", "stages = []\n");
  Write("none.toml", "levels = [\"a.toml\"]\n");

  EXPECT_NE(Loader::LoadCatalogue(dir / "empty.toml").Errors.front().Reason.find("no stage"),
            std::string::npos);
  const Loader::CatalogueResult none = Loader::LoadCatalogue(dir / "none.toml");
  // The wrong key counts twice: once as unknown, and once because the key it stands in place of is
  // missing.
  ASSERT_EQ(none.Errors.size(), 2u);
  EXPECT_NE(none.Errors[0].Reason.find("unknown key 'levels'"), std::string::npos);
  EXPECT_NE(none.Errors[1].Reason.find("missing key 'stages'"), std::string::npos);
  EXPECT_FALSE(Loader::LoadCatalogue(dir / "absent.toml").Ok());
}

TEST_F(CatalogueTest, WorldsSplitTheStagesInOrder) {
  Write("a.toml",
        "clone_limit = 0\ncamera_offset = [0, 0]\ncamera_size_offset = 0\nmap = \"S.G\"\n");
  // A catalogue may not list the same entry twice, so three stages need three files even though
  // their content is the same.
  for (const char* name : {"b.toml", "c.toml"})
    std::filesystem::copy_file(dir / "a.toml", dir / name);
  const std::string stages = "stages = [\"a.toml\", \"b.toml\", \"c.toml\"]\n";
  // Worlds are numbered from 0 and stages from 1. With [2, 1] the third stage is in world 1, and
  // that last world begins at stage 3.
  struct Case {
    const char* worlds;
    std::vector<int> sizes;
    int worldOfThird;
    int firstOfLast;
  };
  for (const Case& c : {Case{"", {3}, 0, 1}, Case{"worlds = [2, 1]\n", {2, 1}, 1, 3},
                        Case{"worlds = [1, 1, 1]\n", {1, 1, 1}, 2, 3}}) {
    SCOPED_TRACE(c.worlds);
    Write("catalogue.toml", stages + c.worlds);
    const Loader::CatalogueResult result = Loader::LoadCatalogue(dir / "catalogue.toml");
    ASSERT_TRUE(result.Ok()) << result.Errors.front().Message();
    EXPECT_EQ(result.Holder.WorldSizes, c.sizes);
    EXPECT_EQ(result.Holder.WorldOf(3), c.worldOfThird);
    EXPECT_EQ(result.Holder.FirstStageOf(result.Holder.WorldCount() - 1), c.firstOfLast);
    EXPECT_EQ(result.Holder.LastStageOf(result.Holder.WorldCount() - 1), 3);
  }
  // Worlds that do not add up to the list, or that hold no stage, are a typo.
  for (const char* bad : {"worlds = [2]\n", "worlds = [2, 2]\n", "worlds = [3, 0]\n",
                          "worlds = []\n", "worlds = [\"3\"]\n", "worlds = 3\n"}) {
    SCOPED_TRACE(bad);
    Write("catalogue.toml", stages + bad);
    const Loader::CatalogueResult result = Loader::LoadCatalogue(dir / "catalogue.toml");
    ASSERT_EQ(result.Errors.size(), 1u);
    EXPECT_EQ(result.Errors[0].Line, 2);
    EXPECT_NE(result.Errors[0].Reason.find("adding up to the 3 stages"), std::string::npos);
  }
}

// A catalogue handed to the game names files in its own folder only; whatever else an entry
// says, nothing outside is read. Names and keys with control bytes are shown escaped.
TEST_F(CatalogueTest, EntriesOutsideTheCataloguesFolderAreRefusedUnread) {
  // The file outside the folder holds a valid stage, so its place is the only ground for refusing
  // it.
  const std::string stage = Header("0") + "map = \"SG\"\n";
  Write("outside.toml", stage);
  std::filesystem::create_directories(dir / "cat" / "sub");
  Write("cat/sub/ok.toml", stage);
  // The entry "link.toml" looks harmless as text; only following the link shows that its target is
  // in the folder above.
  std::filesystem::create_symlink(dir / "outside.toml", dir / "cat" / "link.toml");
  const struct {
    std::string entry;
    const char* reason;
  } cases[] = {
      {"../outside.toml", "must not leave the catalogue's folder with '..'"},
      {"sub/../../outside.toml", "must not leave the catalogue's folder with '..'"},
      {(dir / "outside.toml").string(), "not an absolute path"},
      {"link.toml", "leads out of the catalogue's folder through a link"},
      {"", "an entry must name a file"},
      {"bell\\u0007.toml", "holds a control character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    Write("cat/catalogue.toml", "stages = [\"sub/ok.toml\", \"" + c.entry + "\"]\n");
    const Loader::CatalogueResult result = Loader::LoadCatalogue(dir / "cat" / "catalogue.toml");
    ASSERT_EQ(result.Errors.size(), 1u);
    EXPECT_EQ(result.Errors[0].Line, 1);
    EXPECT_NE(result.Errors[0].Reason.find(c.reason), std::string::npos) << result.Errors[0].Reason;
    // The message must not hold the raw bell byte, which a terminal would act on instead of
    // showing.
    EXPECT_EQ(result.Errors[0].Message().find('\a'), std::string::npos);
  }
  Write("cat/catalogue.toml", "stages = [\"sub/ok.toml\"]\n");
  // With the bad entry gone the catalogue loads, so each error above came from the second entry
  // alone.
  EXPECT_TRUE(Loader::LoadCatalogue(dir / "cat" / "catalogue.toml").Ok());

  // The quoted key begins with an escape character followed by "[2J", the sequence that clears a
  // terminal's screen when printed raw.
  Write("keyed.toml", stage + "\"\\u001b[2Jred\" = 1\n");
  const Loader::StageResult keyed = Loader::LoadStageFile(dir / "keyed.toml");
  ASSERT_FALSE(keyed.Errors.empty());
  // Looks for the four visible characters \x1b in the message; the check after it makes sure the
  // byte itself is not there as well.
  EXPECT_NE(keyed.Errors[0].Message().find("\\x1b[2Jred"), std::string::npos)
      << keyed.Errors[0].Message();
  EXPECT_EQ(keyed.Errors[0].Message().find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace Game::Stage
