/*
 * Tests a store of named ints, floats and strings that lives in memory and is kept in a TOML file.
 * Open picks the folder and loads the file, setters change memory, and Save replaces the file as a
 * whole or leaves the old one. The store is one shared object, so the fixture resets it around
 * each test and gives it a fresh folder. Tests then damage the file, make writes fail, plant links
 * or hold the lock, and look at the returned error, the logged errors and the bytes on disk.
 */
#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <toml++/toml.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/FileReader.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace {

namespace fs = std::filesystem;
using Engine::PreferenceKind;
using Engine::PreferenceStore;

// Reads the bytes unchanged, so that "\r\n" and NUL can be compared; a file that cannot be opened
// reads as empty text.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces earlier content. The stream is a temporary, so the file is closed before the function
// returns.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The names in `dir` that carry ".tmp": a write's temporary left behind.
std::vector<std::string> Temporaries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".tmp") != std::string::npos)
      names.push_back(entry.path().filename().string());
  return names;
}

// lstat looks at the name itself and not at a link's target; the mask keeps the permission bits
// and drops the file type.
unsigned Mode(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferenceStore::ResetForTests();
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable string, and the
    // folder's path is read back from it.
    std::string pattern = (fs::temp_directory_path() / "stackstep-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    Engine::Log::SetQuiet(true);
    Engine::Log::SetErrorSink([this](const std::string& m) { errors.push_back(m); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
    Engine::Log::SetErrorSink(nullptr);
    Engine::Log::SetQuiet(false);
    PreferenceStore::ResetForTests();
    fs::remove_all(dir);
  }

  // Drops the values in memory and loads the folder again, so what a test reads afterwards comes
  // from the file. The message dereferences the error just when there is one, since gtest
  // evaluates it on failure.
  PreferenceStore& Reopen() {
    PreferenceStore::ResetForTests();
    const auto error = store().Open(dir.string());
    EXPECT_FALSE(error) << *error;
    return store();
  }
  // One shared object stands behind this and the reference Reopen returns, so a reset through
  // either clears both views.
  static PreferenceStore& store() { return PreferenceStore::I(); }
  fs::path File() const { return dir / "prefs.toml"; }

  fs::path dir;
  std::vector<std::string> errors;
};

TEST_F(PreferenceStoreTest, AllThreeKindsSurviveARoundTripThroughTheFile) {
  // Open returns an error text or nothing, so false means success here.
  ASSERT_FALSE(store().Open(dir.string()));
  store().SetInt("STAGE_ID", 4);
  store().SetInt("LOW", std::numeric_limits<int>::min());
  store().SetFloat("VOLUME", 0.4f);
  store().SetString("CLEAR_STAGE_IDS", "3,1,2");
  ASSERT_TRUE(store().Save());
  // Lines come out sorted by key, not in the order they were set, which makes the whole file
  // comparable as text.
  EXPECT_EQ(ReadFile(File()),
            "CLEAR_STAGE_IDS = \"3,1,2\"\nLOW = -2147483648\nSTAGE_ID = 4\nVOLUME = 0.4\n");

  PreferenceStore& again = Reopen();
  EXPECT_EQ(again.GetInt("STAGE_ID", 1), 4);
  EXPECT_EQ(again.GetInt("LOW"), std::numeric_limits<int>::min());
  EXPECT_EQ(again.GetFloat("VOLUME", 1.0f), 0.4f);
  EXPECT_EQ(again.GetString("CLEAR_STAGE_IDS"), "3,1,2");
  EXPECT_FALSE(again.HasKey("SKIN_ID"));
  // A missing key gives the caller's default; the string below has none given and comes back
  // empty.
  EXPECT_EQ(again.GetInt("SKIN_ID", 7), 7);
  EXPECT_EQ(again.GetString("USER_NAME"), "");
  EXPECT_TRUE(errors.empty());
}

TEST_F(PreferenceStoreTest, AKeyReadAsAnotherKindGivesTheDefault) {
  // No folder is opened in this test: setting and reading work in memory alone.
  store().SetFloat("VOLUME", 1.0f);
  store().SetInt("STAGE_ID", 3);
  EXPECT_EQ(store().GetInt("VOLUME", -1), -1);
  EXPECT_EQ(store().GetFloat("STAGE_ID", 0.5f), 0.5f);
  EXPECT_EQ(store().GetString("STAGE_ID", "none"), "none");
  EXPECT_EQ(store().KindOf("VOLUME"), PreferenceKind::Float);
  EXPECT_EQ(store().KindOf("STAGE_ID"), PreferenceKind::Int);
  EXPECT_EQ(store().KindOf("NOPE"), PreferenceKind::None);

  store().SetString("STAGE_ID", "x");  // a set replaces a value of any kind
  EXPECT_EQ(store().KindOf("STAGE_ID"), PreferenceKind::String);
  store().DeleteKey("STAGE_ID");
  EXPECT_FALSE(store().HasKey("STAGE_ID"));
}

TEST_F(PreferenceStoreTest, FloatsStayFloatsEvenWhenWhole) {
  // The extremes are included: 1e-45f rounds to the smallest subnormal float and 3.4028235e38f is
  // the largest finite one.
  const std::vector<float> cases = {1.0f,
                                    0.0f,
                                    -0.0f,
                                    0.4f,
                                    100.0f,
                                    1e10f,
                                    1e-45f,
                                    3.4028235e38f,
                                    0.1f + 0.2f,
                                    -7.25f,
                                    std::numeric_limits<float>::infinity()};
  ASSERT_FALSE(store().Open(dir.string()));
  for (std::size_t i = 0; i < cases.size(); ++i)
    store().SetFloat("F" + std::to_string(i), cases[i]);
  store().SetFloat("NAN", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(store().Save());
  // The file is real TOML, and another reader sees floats too.
  const toml::table table = toml::parse_file(File().string());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_TRUE(table["F" + std::to_string(i)].is_floating_point()) << cases[i];
  // A whole float keeps its ".0"; written as "1" it would load as an Int, and GetFloat would then
  // return the default.
  EXPECT_NE(ReadFile(File()).find("F0 = 1.0\n"), std::string::npos);

  PreferenceStore& again = Reopen();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string key = "F" + std::to_string(i);
    EXPECT_EQ(again.KindOf(key), PreferenceKind::Float) << key;
    EXPECT_EQ(again.GetFloat(key), cases[i]) << key;
    // Equality treats -0.0f and 0.0f as the same, so the sign is compared separately.
    EXPECT_EQ(std::signbit(again.GetFloat(key)), std::signbit(cases[i])) << key;
  }
  EXPECT_TRUE(std::isnan(again.GetFloat("NAN")));
}

TEST_F(PreferenceStoreTest, AwkwardTextsAndKeysSurvive) {
  // The NUL is appended as a char because a string built from a literal ends at its first NUL. The
  // last three keys hold characters that a bare TOML key may not contain, so they must be written
  // quoted.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"QUOTES", "say \"hi\" and 'bye'"},
      {"TRIPLE", "\"\"\""},
      {"BACKSLASH", "C:\\path\\n not a newline\\"},
      {"NEWLINES", "line one\nline two\r\nend\n"},
      {"CONTROL", std::string("tab\there, bell\a, nul") + '\0' + "after, del\x7f"},
      {"UNICODE", "ownerが見つかりません 🎮 é"},
      {"EMPTY", ""},
      {"with space", "key needs quotes"},
      {"ключ", "unicode key"},
      {"a = b # c", "key that looks like a line"},
  };
  ASSERT_FALSE(store().Open(dir.string()));
  for (const auto& [key, text] : cases) store().SetString(key, text);
  ASSERT_TRUE(store().Save());
  const toml::table table = toml::parse_file(File().string());
  EXPECT_EQ(table["NEWLINES"].value<std::string>(), "line one\nline two\r\nend\n");

  PreferenceStore& again = Reopen();
  for (const auto& [key, text] : cases) EXPECT_EQ(again.GetString(key), text) << key;
  EXPECT_TRUE(errors.empty());
}

TEST_F(PreferenceStoreTest, AWriteThatFailsHalfWayLeavesThePreviousFileIntact) {
  ASSERT_FALSE(store().Open(dir.string()));
  store().SetInt("STAGE_ID", 2);
  store().SetString("CLEAR_STAGE_IDS", "1");
  ASSERT_TRUE(store().Save());
  const std::string before = ReadFile(File());

  store().SetInt("STAGE_ID", 3);
  store().SetString("CLEAR_STAGE_IDS", "1,2");
  PreferenceStore::FailWritesAfterForTests(10);
  EXPECT_FALSE(store().Save());
  // The write limit stays in force until nullopt lifts it, so it is cleared before anything else
  // is saved.
  PreferenceStore::FailWritesAfterForTests(std::nullopt);

  EXPECT_EQ(ReadFile(File()), before);
  EXPECT_TRUE(Temporaries(dir).empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("prefs.toml"), std::string::npos);
  EXPECT_EQ(Reopen().GetInt("STAGE_ID"), 2);
}

TEST_F(PreferenceStoreTest, ADamagedLineCostsOnlyItsOwnKey) {
  // Several lines are lost for different reasons: "01" has a leading zero, "1." lacks a digit
  // after the point, true is a kind the store does not hold, and 99999999999 exceeds a 32-bit int.
  // The second STAGE_ID loses to the first. The line ending in "\r\n" and the number 1_000 are
  // valid.
  const std::string damaged =
      "STAGE_ID = 5\n"
      "# a comment and a blank line are fine\n"
      "\n"
      "VOLUME = 0.25 # trailing comment\n"
      "SKIN_ID = = 2\n"
      "CLEAR_STAGE_IDS = \"3,1\"\r\n"
      "TIME = 01\n"
      "USER_NAME = \"unterminated\n"
      "BEST_TIME = 1.\n"
      "CAN_SKIP_BOOL = true\n"
      "[table]\n"
      "STAGE_ID = 6\n"
      "HIGH_SCORE = 99999999999\n"
      "'literal key' = 'C:\\dir'\n"
      "BIG = 1_000\n";
  WriteFile(File(), damaged);
  PreferenceStore& s = Reopen();
  EXPECT_EQ(s.GetInt("STAGE_ID"), 5) << "a repeated key keeps its first value";
  EXPECT_EQ(s.GetFloat("VOLUME"), 0.25f);
  EXPECT_EQ(s.GetString("CLEAR_STAGE_IDS"), "3,1");
  EXPECT_EQ(s.GetString("literal key"), "C:\\dir");
  EXPECT_EQ(s.GetInt("BIG"), 1000);
  for (const char* lost :
       {"SKIN_ID", "TIME", "USER_NAME", "BEST_TIME", "CAN_SKIP_BOOL", "HIGH_SCORE"})
    EXPECT_FALSE(s.HasKey(lost)) << lost;

  // The damaged text is copied whole before a save can replace it, so the lost lines can still be
  // recovered by hand.
  EXPECT_EQ(ReadFile(dir / "prefs.toml.damaged"), damaged);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("line 5"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("prefs.toml.damaged"), std::string::npos) << errors[0];

  // The next save writes a clean file with what survived.
  ASSERT_TRUE(s.Save());
  EXPECT_NO_THROW(static_cast<void>(toml::parse_file(File().string())));
}

TEST_F(PreferenceStoreTest, ABinaryGarbageFileLoadsWhatItCanAndIsKept) {
  std::string garbage;
  // 7919 is odd, so 256 consecutive values of i produce each byte value once; the 2048 bytes hold
  // eight such rounds, with NULs, quotes and line ends among them.
  for (int i = 0; i < 2048; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
  garbage += "\nSTAGE_ID = 9\n";
  // The length is passed because the third byte is NUL and would otherwise end the string.
  garbage += std::string("\xff\xfe\x00\x01", 4);
  WriteFile(File(), garbage);

  PreferenceStore& s = Reopen();
  EXPECT_EQ(s.GetInt("STAGE_ID"), 9);
  EXPECT_EQ(ReadFile(dir / "prefs.toml.damaged"), garbage);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PreferenceStoreTest, AMissingFileIsAnEmptyStoreWithoutComplaint) {
  PreferenceStore& s = Reopen();
  EXPECT_FALSE(s.HasKey("STAGE_ID"));
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(fs::exists(dir / "prefs.toml.damaged"));
}

TEST_F(PreferenceStoreTest, ADataDirectoryThatCannotBeUsedIsAClearError) {
  WriteFile(dir / "plain-file", "x");
  // The first path is a file where a folder is needed; the second lies beneath that file, so it
  // cannot be created.
  for (const fs::path& bad : {dir / "plain-file", dir / "plain-file" / "stackstep"}) {
    const auto error = store().Open(bad.string());
    ASSERT_TRUE(error) << bad;
    EXPECT_NE(error->find(bad.string()), std::string::npos) << *error;
    EXPECT_FALSE(store().IsOpen());
    EXPECT_FALSE(store().Save());
  }
  fs::create_directory(dir / "nested");
  fs::create_directory(dir / "nested" / "prefs.toml");
  // Here the folder is usable but a directory stands in place of prefs.toml, and Open has to
  // report that as well.
  EXPECT_TRUE(store().Open((dir / "nested").string()));
}

TEST_F(PreferenceStoreTest, StaleWriteProbesOfKilledGamesAreRemovedAtOpen) {
  // pid 1 always runs; a pid above the kernel's largest never does.
  for (const char* name :
       {".prefs-probe-1", ".prefs-probe-2147483646", ".prefs-probe-x", ".prefs-probe-"})
    WriteFile(dir / name, "");
  WriteFile(dir / "keep.txt", "");
  Reopen();
  EXPECT_TRUE(fs::exists(dir / ".prefs-probe-1"));
  // Probe names without a readable process number count as stale too, while files with other names
  // are left alone.
  for (const char* name : {".prefs-probe-2147483646", ".prefs-probe-x", ".prefs-probe-"})
    EXPECT_FALSE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::exists(dir / "keep.txt"));
}

TEST_F(PreferenceStoreTest, AStoreFileAboveTheSizeLimitIsAClearErrorNotALongRead) {
  {
    std::ofstream out(File(), std::ios::binary);
    // Seeking to the limit and writing one byte makes a file of MAX_TEXT_BYTES + 1 without writing
    // out the rest. The enclosing block closes it before Open looks at its size.
    out.seekp(static_cast<std::streamoff>(Engine::FileReader::MAX_TEXT_BYTES));
    out.put('\n');
  }
  const auto error = store().Open(dir.string());
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("is larger than its limit of 4 MB"), std::string::npos) << *error;
  EXPECT_FALSE(store().IsOpen());
}

TEST_F(PreferenceStoreTest, TheDataDirectoryIsCreatedWhenMissing) {
  const fs::path deep = dir / "a" / "b" / "stackstep";
  ASSERT_FALSE(store().Open(deep.string()));
  store().SetInt("STAGE_ID", 1);
  ASSERT_TRUE(store().SaveOnQuit());
  EXPECT_TRUE(fs::exists(deep / "prefs.toml"));
}

TEST_F(PreferenceStoreTest, SaveOnQuitDoesNothingWithoutADirectory) {
  store().SetInt("STAGE_ID", 1);
  // Quitting without an opened folder returns false but logs nothing, as opposed to a save that
  // was tried and failed.
  EXPECT_FALSE(store().SaveOnQuit());
  EXPECT_TRUE(errors.empty());
}

TEST_F(PreferenceStoreTest, TheDefaultDirectoryFollowsXdgDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  ::setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
  EXPECT_EQ(PreferenceStore::DefaultDataDir(), "/tmp/xdg-data/stackstep");
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  const char* home = std::getenv("HOME");
  if (home) {
    // A relative XDG_DATA_HOME is passed over, and the default below HOME applies instead.
    EXPECT_EQ(PreferenceStore::DefaultDataDir(), std::string(home) + "/.local/share/stackstep");
  }
  // The environment is shared by the whole process, so a variable that was unset before is removed
  // again rather than left empty.
  if (oldXdg)
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

TEST_F(PreferenceStoreTest, EverySuccessfulSaveIsTraced) {
  const fs::path trace = dir / "trace.txt";
  ASSERT_FALSE(Engine::Trace::Open(trace.string()));
  // The fixed clock makes each trace line start with "2.500".
  Engine::Trace::SetClock([] { return 2.5; });
  ASSERT_FALSE(store().Open(dir.string()));
  store().SetInt("STAGE_ID", 1);
  ASSERT_TRUE(store().Save());
  PreferenceStore::FailWritesAfterForTests(0);
  EXPECT_FALSE(store().Save());
  PreferenceStore::FailWritesAfterForTests(std::nullopt);
  Engine::Trace::SetClock(nullptr);
  Engine::Trace::Close();
  const std::string text = ReadFile(trace);
  // "2.500 store\n" is exactly 12 characters, so this also shows that Open traced nothing ahead of
  // the save.
  EXPECT_EQ(text.substr(0, 12), "2.500 store\n");
  EXPECT_NE(text.find("\n2.500 error cannot save"), std::string::npos) << text;
}

// The browser build copies the file to lasting storage from this listener: it must see the
// file as written, and never hear of a save that failed.
TEST_F(PreferenceStoreTest, TheSavedListenerHearsOfEverySuccessfulSaveOnly) {
  ASSERT_FALSE(store().Open(dir.string()));
  std::vector<std::string> seen;
  // Reading the file inside the listener records what was on disk at the moment of the call, which
  // proves that the new file was already in place.
  store().SetSavedListener([&] { seen.push_back(ReadFile(File())); });
  store().SetInt("STAGE_ID", 2);
  ASSERT_TRUE(store().Save());
  PreferenceStore::FailWritesAfterForTests(0);
  store().SetInt("STAGE_ID", 3);
  EXPECT_FALSE(store().Save());
  PreferenceStore::FailWritesAfterForTests(std::nullopt);
  // SaveOnQuit writes the 3 that the failed save left in memory and notifies the listener like an
  // ordinary save.
  ASSERT_TRUE(store().SaveOnQuit());
  EXPECT_EQ(seen, (std::vector<std::string>{"STAGE_ID = 2\n", "STAGE_ID = 3\n"}));
  PreferenceStore::ResetForTests();
  ASSERT_FALSE(store().Open(dir.string()));
  ASSERT_TRUE(store().Save());
  EXPECT_EQ(seen.size(), 2u) << "a reset forgets the listener";
}

TEST_F(PreferenceStoreTest, UnsavedChangesLastFromAChangeToTheNextSuccessfulSave) {
  ASSERT_FALSE(store().Open(dir.string()));
  EXPECT_FALSE(store().HasUnsavedChanges());
  store().SetFloat("VOLUME", 0.5f);
  EXPECT_TRUE(store().HasUnsavedChanges());
  PreferenceStore::FailWritesAfterForTests(0);
  EXPECT_FALSE(store().Save());
  EXPECT_TRUE(store().HasUnsavedChanges()) << "a failed save keeps them unsaved";
  PreferenceStore::FailWritesAfterForTests(std::nullopt);
  ASSERT_TRUE(store().Save());
  EXPECT_FALSE(store().HasUnsavedChanges());
  store().DeleteKey("MISSING");
  EXPECT_FALSE(store().HasUnsavedChanges()) << "deleting nothing changes nothing";
  // Each change is saved before the next, so the flag seen is its own. VOLUME is still present
  // when it is deleted, which makes that a real change, and DeleteAll comes last because it
  // empties the store.
  for (const auto& change : std::vector<std::function<void()>>{
           [&] { store().SetInt("STAGE_ID", 2); }, [&] { store().SetString("USER_NAME", "a"); },
           [&] { store().DeleteKey("VOLUME"); }, [&] { store().DeleteAll(); }}) {
    change();
    EXPECT_TRUE(store().HasUnsavedChanges());
    ASSERT_TRUE(store().Save());
  }
  store().SetInt("STAGE_ID", 3);
  ASSERT_FALSE(store().Open(dir.string()));
  EXPECT_FALSE(store().HasUnsavedChanges()) << "what Open loads is what the file holds";
}

TEST_F(PreferenceStoreTest, TheSaveAfterAFailedSaveWritesEverythingSetMeanwhile) {
  ASSERT_FALSE(store().Open(dir.string()));
  store().SetInt("STAGE_ID", 3);
  PreferenceStore::FailWritesAfterForTests(4);
  EXPECT_FALSE(store().Save());
  PreferenceStore::FailWritesAfterForTests(std::nullopt);
  // This is set after the failure, so the next save has to write both the new value and the
  // STAGE_ID still waiting in memory.
  store().SetString("CLEAR_STAGE_IDS", "1,2");

  EXPECT_TRUE(store().Save());
  EXPECT_TRUE(Temporaries(dir).empty());
  EXPECT_EQ(ReadFile(File()), "CLEAR_STAGE_IDS = \"1,2\"\nSTAGE_ID = 3\n");
  EXPECT_EQ(errors.size(), 1u);
  PreferenceStore& again = Reopen();
  EXPECT_EQ(again.GetInt("STAGE_ID"), 3);
  EXPECT_EQ(again.GetString("CLEAR_STAGE_IDS"), "1,2");
}

// Names someone else may have planted in the data folder; none of them may make the game write
// outside it, and the store keeps working.
TEST_F(PreferenceStoreTest, PlantedLinksNeverLeadAWriteOutOfTheFolder) {
  // The folder stands for a place the store must not touch; it lies below dir so that TearDown
  // removes it too.
  const fs::path outside = dir / "outside";
  fs::create_directory(outside);
  WriteFile(outside / "victim", "precious\n");
  for (const char* name : {"prefs.toml.tmp", "prefs.toml.damaged.tmp", "prefs.toml.damaged",
                           "prefs.toml.tmp-1-0", ".prefs-probe-1"})
    fs::create_symlink(outside / "victim", dir / name);
  // The bad SKIN_ID makes Open write a damaged copy, so the planted link at that name is put to
  // the test as well as those on the save's path.
  WriteFile(File(), "STAGE_ID = 2\nSKIN_ID = x\n");

  PreferenceStore& s = Reopen();
  EXPECT_EQ(s.GetInt("STAGE_ID"), 2);
  s.SetInt("STAGE_ID", 3);
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(ReadFile(outside / "victim"), "precious\n");
  EXPECT_TRUE(Temporaries(dir).empty()) << "stale temporaries go at Open, links or not";
  // The damaged copy replaced the link rather than writing through it, and only the owner reads
  // it or the store.
  EXPECT_FALSE(fs::is_symlink(dir / "prefs.toml.damaged"));
  EXPECT_EQ(ReadFile(dir / "prefs.toml.damaged"), "STAGE_ID = 2\nSKIN_ID = x\n");
  // 0600 lets the owner read and write and gives group and others nothing.
  EXPECT_EQ(Mode(dir / "prefs.toml.damaged"), 0600u);
  EXPECT_EQ(Mode(File()), 0600u);
}

TEST_F(PreferenceStoreTest, ALinkedStoreIsRefusedUnreadAndNothingIsCopiedOut) {
  const fs::path outside = dir / "secret.txt";
  // The text would not parse as a store, so if it were read, a damaged copy of it would appear in
  // the folder; the check below rules that out.
  WriteFile(outside, "not = a store\nat all\n");
  fs::create_symlink(outside, File());
  const auto error = store().Open(dir.string());
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("symbolic link"), std::string::npos) << *error;
  EXPECT_FALSE(store().IsOpen());
  EXPECT_FALSE(store().Save());
  EXPECT_FALSE(fs::exists(dir / "prefs.toml.damaged"));
  EXPECT_EQ(ReadFile(outside), "not = a store\nat all\n");
}

// A second game on the folder (a lock this test holds through a descriptor of its own) plays
// on what the file held and never writes, so the first game's newer progress stays.
TEST_F(PreferenceStoreTest, WhileAnotherGameHoldsTheFolderNothingIsWritten) {
  WriteFile(File(), "CLEAR_STAGE_IDS = \"1\"\nSKIN_ID = x\n");
  // flock belongs to an open file description, so a second open of the lock file conflicts with
  // the store's even inside one process. The name has to be the one the store locks.
  const int other = ::open((dir / "prefs.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

  PreferenceStore& s = Reopen();
  EXPECT_TRUE(s.HeldByAnother());
  EXPECT_EQ(s.GetString("CLEAR_STAGE_IDS"), "1");
  s.SetString("CLEAR_STAGE_IDS", "1,2");
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(s.SaveOnQuit()) << "the quit had nothing it may write";
  EXPECT_FALSE(s.SaveFailure()) << "not a failure: the banner says so";
  EXPECT_EQ(ReadFile(File()), "CLEAR_STAGE_IDS = \"1\"\nSKIN_ID = x\n");
  // SKIN_ID = x would normally leave a damaged copy, but while the lock is elsewhere even that
  // write is left undone.
  EXPECT_FALSE(fs::exists(dir / "prefs.toml.damaged"));

  ::close(other);
  // Closing the descriptor released the lock, and the store takes it when it is opened again.
  PreferenceStore& first = Reopen();
  EXPECT_FALSE(first.HeldByAnother()) << "the lock goes with its holder";
  first.SetString("CLEAR_STAGE_IDS", "1,3");
  EXPECT_TRUE(first.Save());
}

TEST_F(PreferenceStoreTest, AFailedSaveIsToldUntilALaterSaveSucceeds) {
  const fs::path trace = dir / "trace.txt";
  ASSERT_FALSE(Engine::Trace::Open(trace.string()));
  ASSERT_FALSE(store().Open(dir.string()));
  EXPECT_FALSE(store().SaveFailure());
  store().SetInt("STAGE_ID", 1);
  PreferenceStore::FailWritesAfterForTests(3);
  EXPECT_FALSE(store().Save());
  EXPECT_EQ(store().SaveFailure(), "disk full");
  // The quit tries the write again and reports the failure; compare the locked folder, where it
  // returns true because there is nothing it may write.
  EXPECT_FALSE(store().SaveOnQuit());
  PreferenceStore::FailWritesAfterForTests(std::nullopt);
  EXPECT_EQ(store().SaveFailure(), "disk full") << "until a save succeeds";
  ASSERT_TRUE(store().Save());
  EXPECT_FALSE(store().SaveFailure());
  Engine::Trace::Close();
  EXPECT_NE(ReadFile(trace).find(" store-failed disk full\n"), std::string::npos)
      << ReadFile(trace);
}

// A store just under the limit, filled by keys the game does not use: the next clear must not
// make a file the next start refuses.
TEST_F(PreferenceStoreTest, TheStoreNeverGrowsPastWhatOpenReads) {
  // The other characters of the two lines come to 26, so the file is 14 bytes under the limit. The
  // CLEAR_STAGE_IDS line set below adds 47 and would take it 33 bytes over.
  const std::string filler(Engine::FileReader::MAX_TEXT_BYTES - 40, 'x');
  WriteFile(File(), "FOREIGN = \"" + filler + "\"\nSTAGE_ID = 2\n");
  PreferenceStore& s = Reopen();
  // FOREIGN is not in this list, so it is the key that may be dropped to make room; the previous
  // file goes to the damaged copy first, with the filler in it.
  s.SetKnownKeys({"STAGE_ID", "CLEAR_STAGE_IDS"});
  s.SetString("CLEAR_STAGE_IDS", "1,2,3,4,5,6,7,8,9,10,11,12");
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(ReadFile(File()), "CLEAR_STAGE_IDS = \"1,2,3,4,5,6,7,8,9,10,11,12\"\nSTAGE_ID = 2\n");
  EXPECT_NE(ReadFile(dir / "prefs.toml.damaged").find(filler), std::string::npos);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("dropped 1 key"), std::string::npos) << errors[0];
  EXPECT_EQ(Reopen().GetString("CLEAR_STAGE_IDS"), "1,2,3,4,5,6,7,8,9,10,11,12");

  // A known value too large to keep is not written at all.
  errors.clear();
  store().SetKnownKeys({"STAGE_ID", "USER_NAME"});
  // Two fillers are 80 bytes short of twice the limit. As USER_NAME is a known key it is not
  // dropped, so the save fails and the earlier file stays.
  store().SetString("USER_NAME", filler + filler);
  EXPECT_FALSE(store().Save());
  EXPECT_EQ(store().SaveFailure(), "progress too large");
  EXPECT_EQ(Reopen().GetInt("STAGE_ID"), 2);
}

}  // namespace
