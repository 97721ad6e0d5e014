/*
 * Checks how saved progress and settings travel between the preference store, the save component's
 * memory and the file on disk. Stored values are read when the component is created, so tests put
 * them into the store or the file before calling CreateSaveManager. A Set changes memory, Save
 * copies the set values into the store, and recording a clear, a debounced change or a suspend
 * also forces the file out. Tests tell these stages apart by looking at the store, at the file's
 * text and at the traced "store" and "error" entries. Damaged input must cost as little as
 * possible: a default or a dropped piece, a logged error, and the old text kept.
 */
#include "common/save/SaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/common/ServiceFixture.h"

namespace {

using Common::Save::SaveManager;
using Engine::PreferenceStore;

// Reads in binary so the bytes can be compared exactly with what a test wrote. A file that cannot
// be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SaveManagerTest : public StackstepTests::ServiceFixture {
 protected:
  PreferenceStore& Store() { return PreferenceStore::I(); }
  // Dereferences the registered instance, which is null until one has been created, so
  // CreateSaveManager has to come first in a test.
  SaveManager& Save() { return *SaveManager::I(); }
};

TEST_F(SaveManagerTest, FirstRunOnAnEmptyStoreGivesTheCallersDefaults) {
  CreateSaveManager();
  // The second argument is what a key without a stored value returns.
  EXPECT_EQ(Save().Get(SaveManager::SaveKeyInt::STAGE_ID, 1), 1);
  EXPECT_EQ(Save().Get(SaveManager::SaveKeyInt::SKIN_ID, 0), 0);
  EXPECT_FLOAT_EQ(Save().Get(SaveManager::SaveKeyFloat::VOLUME, 0.4f), 0.4f);
  EXPECT_TRUE(Save().ClearStageIds().empty());
}

TEST_F(SaveManagerTest, TheKeyTableNamesEachKeyOnceAndGivesItsDefault) {
  std::set<std::string_view> names;
  // Inserting a name that is already in the set reports false, so two entries sharing a name fail
  // here.
  for (const SaveManager::KeySpec& key : SaveManager::Keys())
    EXPECT_TRUE(names.insert(key.Name).second) << key.Name;
  EXPECT_TRUE(names.contains(SaveManager::CLEAR_STAGE_IDS_KEY));
  EXPECT_TRUE(names.contains(SaveManager::BEST_MOVES_KEY));
  // This is the name in the key table; the stored entry for the same value is CAN_SKIP_BOOL, as
  // the tests that read the store show.
  EXPECT_EQ(SaveManager::KeyName(SaveManager::SaveKeyBool::CAN_SKIP), "CAN_SKIP");
  // Text where an integer belongs, stored before creation so that loading meets it. Get without a
  // second argument then falls back to the key table's default, 1.
  Store().SetString("STAGE_ID", "seven");
  CreateSaveManager();
  EXPECT_EQ(Save().Get(SaveManager::SaveKeyInt::STAGE_ID), 1) << "a damaged value: the default";
  EXPECT_EQ(Save().Get(SaveManager::SaveKeyInt::SKIN_ID), 0);
  EXPECT_FLOAT_EQ(Save().Get(SaveManager::SaveKeyFloat::VOLUME), 0.4f);
  EXPECT_EQ(Save().Get(SaveManager::SaveKeyString::USER_NAME), "");
  EXPECT_FALSE(Save().Get(SaveManager::SaveKeyBool::CAN_SKIP));
}

TEST_F(SaveManagerTest, ClearsAreStoredInClearingOrderAndForcedToDiskAtOnce) {
  CreateSaveManager();
  Save().AddClearStageId(3);
  Save().AddClearStageId(1);
  // The list keeps the order of clearing, 3 before 1, and is not sorted. The file already holds it
  // although the test has asked for no save.
  EXPECT_EQ(StoreFileText(), "CLEAR_STAGE_IDS = \"3,1\"\n");
  EXPECT_EQ(TraceArgs("store").size(), 2u);

  // Stage 3 is already in the list, so nothing is added and the count of forced writes stays at
  // two.
  Save().AddClearStageId(3);
  EXPECT_EQ(Save().ClearStageIds(), (std::vector<int>{3, 1}));
  EXPECT_EQ(TraceArgs("store").size(), 2u);
}

TEST_F(SaveManagerTest, SaveWritesOnlyTheKeysThatWereSetAndDoesNotForceThemToDisk) {
  CreateSaveManager();
  Save().Set(SaveManager::SaveKeyInt::STAGE_ID, 4);
  Save().Set(SaveManager::SaveKeyFloat::VOLUME, 0.75f);
  EXPECT_FALSE(Store().HasKey("STAGE_ID"));  // a Set alone stays in memory

  Save().Save();

  // Keys that were not set are absent, so a default is not frozen into the player's store.
  EXPECT_EQ(Store().Serialize(), "STAGE_ID = 4\nVOLUME = 0.75\n");
  // Save stops at the store; getting the values into the file is a separate step, and no write is
  // traced here.
  EXPECT_TRUE(TraceArgs("store").empty());
}

TEST_F(SaveManagerTest, EveryTypedValueGoesUnderItsOwnNameAndBooleansAsOneOrZero) {
  CreateSaveManager();
  Save().Set(SaveManager::SaveKeyInt::HIGH_SCORE, 12);
  Save().Set(SaveManager::SaveKeyInt::SKIN_ID, 2);
  Save().Set(SaveManager::SaveKeyFloat::TIME, 1.5f);
  Save().Set(SaveManager::SaveKeyFloat::BEST_TIME, 0.5f);
  Save().Set(SaveManager::SaveKeyString::NCMB_OBJECT_ID, "abc");
  Save().Set(SaveManager::SaveKeyString::USER_NAME, "Mio");
  Save().Set(SaveManager::SaveKeyBool::CAN_SKIP, true);
  Save().Save();
  // The text is ordered by key name, not by the order of the Set calls above.
  EXPECT_EQ(Store().Serialize(),
            "BEST_TIME = 0.5\nCAN_SKIP_BOOL = 1\nHIGH_SCORE = 12\nNCMB_OBJECT_ID = \"abc\"\n"
            "SKIN_ID = 2\nTIME = 1.5\nUSER_NAME = \"Mio\"\n");
  Save().Set(SaveManager::SaveKeyBool::CAN_SKIP, false);
  Save().Save();
  // The fallback -1 tells a stored 0 apart from a missing key.
  EXPECT_EQ(Store().GetInt("CAN_SKIP_BOOL", -1), 0);
}

struct BoolCase {
  // Empty stands for a key that is not in the store at all, which is different from a stored 0.
  std::optional<int> stored;
  bool expected;  // read with default true
};

class StoredBoolTest : public SaveManagerTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(StoredBoolTest, OnlyExactlyOneReadsAsTrue) {
  if (GetParam().stored) Store().SetInt("CAN_SKIP_BOOL", *GetParam().stored);
  CreateSaveManager();
  // The default passed is true, so a false result must come from the stored number: 2 and -1 read
  // as false, while the absent key gives the default.
  EXPECT_EQ(Save().Get(SaveManager::SaveKeyBool::CAN_SKIP, true), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredBoolTest,
                         ::testing::Values(BoolCase{1, true}, BoolCase{0, false},
                                           BoolCase{2, false}, BoolCase{-1, false},
                                           BoolCase{std::nullopt, true}));

struct ClearListCase {
  const char* name;
  std::string stored;
  std::vector<int> ids;
  // Errors logged for the whole text, not for each bad piece.
  std::size_t errors;
};

class StoredClearListTest : public SaveManagerTest,
                            public ::testing::WithParamInterface<ClearListCase> {};

TEST_P(StoredClearListTest, LoadsEveryValidIdWithOneErrorWhenDamaged) {
  const ClearListCase& c = GetParam();
  Store().SetString("CLEAR_STAGE_IDS", c.stored);
  // A second, healthy value that shows whether damage in the list stops the rest from loading.
  Store().SetInt("STAGE_ID", 6);
  CreateSaveManager();
  EXPECT_EQ(Save().ClearStageIds(), c.ids);
  EXPECT_EQ(TraceArgs("error").size(), c.errors);
  // The typed values load whatever the list holds, and the stored text stays as it was.
  EXPECT_EQ(Save().Get(SaveManager::SaveKeyInt::STAGE_ID, 1), 6);
  // Loading must not tidy the stored text, even when pieces of it were refused.
  EXPECT_EQ(Store().GetString("CLEAR_STAGE_IDS"), c.stored);
}

// Pieces are split at commas and blanks around them are dropped, but blanks inside are damage: "1
// 2,3" gives only 3. "3,,1" loses its empty middle piece and keeps 3 and 1 with one error.
// Repeated ids are kept without complaint, zero and negative ids are refused, and 99999999999 does
// not fit a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Texts, StoredClearListTest,
                         ::testing::Values(ClearListCase{"Empty", "", {}, 0},
                                           ClearListCase{"One", "5", {5}, 0},
                                           ClearListCase{"Three", "3,1,2", {3, 1, 2}, 0},
                                           ClearListCase{"Duplicate", "3,3", {3, 3}, 0},
                                           ClearListCase{"Letter", "3,x", {3}, 1},
                                           ClearListCase{"EmptyPiece", "3,,1", {3, 1}, 1},
                                           ClearListCase{"TrailingComma", "1,2,", {1, 2}, 1},
                                           ClearListCase{"Space", "1, 2", {1, 2}, 0},
                                           ClearListCase{"Spaces", " 1 ,\t2 , 3 ", {1, 2, 3}, 0},
                                           ClearListCase{"Zero", "0,2", {2}, 1},
                                           ClearListCase{"Negative", "4,-1", {4}, 1},
                                           ClearListCase{"InnerSpace", "1 2,3", {3}, 1},
                                           ClearListCase{"TooLarge", "99999999999", {}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveManagerTest, AStoredValueOfTheWrongKindGivesTheDefaultAndIsNotWrittenBackAsZero) {
  const std::string file =
      "BEST_TIME = \"fast\"\n"
      "CAN_SKIP_BOOL = \"yes\"\n"
      "CLEAR_STAGE_IDS = 3\n"
      "SKIN_ID = 2.5\n"
      "STAGE_ID = \"abc\"\n"
      "TIME = nan\n"
      "USER_NAME = 7\n"
      "VOLUME = 1\n";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the store opens it.
  std::ofstream(dataDir / "prefs.toml", std::ios::binary) << file;
  // Drops the store opened by the fixture so that the next Open reads the file just written.
  PreferenceStore::ResetForTests();
  ASSERT_FALSE(Store().Open(dataDir.string()));
  CreateSaveManager();

  // An integer where a float belongs is the one mistake that reads as meant.
  EXPECT_EQ(Save().Get(SaveManager::SaveKeyFloat::VOLUME, 0.4f), 1.0f);
  EXPECT_EQ(Save().Get(SaveManager::SaveKeyFloat::TIME, 0.5f), 0.5f);
  EXPECT_EQ(Save().Get(SaveManager::SaveKeyFloat::BEST_TIME, 0.5f), 0.5f);
  EXPECT_EQ(Save().Get(SaveManager::SaveKeyInt::STAGE_ID, 1), 1);
  // The file holds 2.5, which is neither cut down to 2 nor replaced by the table's 0: the caller's
  // default is used.
  EXPECT_EQ(Save().Get(SaveManager::SaveKeyInt::SKIN_ID, 3), 3);
  EXPECT_EQ(Save().Get(SaveManager::SaveKeyString::USER_NAME, "me"), "me");
  EXPECT_TRUE(Save().Get(SaveManager::SaveKeyBool::CAN_SKIP, true));
  EXPECT_TRUE(Save().ClearStageIds().empty());
  const std::vector<std::string> errors = TraceArgs("error");
  // Eight entries in the file, and each but VOLUME is of the wrong kind, which makes seven errors.
  ASSERT_EQ(errors.size(), 7u);
  // STAGE_ID is reported first although it stands fifth in the file, so the errors follow the
  // loading order and not the file's.
  EXPECT_NE(errors[0].find("STAGE_ID = \"abc\" is not an integer"), std::string::npos) << errors[0];
  EXPECT_EQ(ReadText(dataDir / "prefs.toml.damaged"), file);

  // Two steps are needed: the component copies its values into the store, then the store writes
  // the file.
  Save().Save();
  ASSERT_TRUE(Store().Save());
  const std::string saved = StoreFileText();
  EXPECT_NE(saved.find("VOLUME = 1.0\n"), std::string::npos) << saved;
  // The refused value survives a full save, because no default was put in its place. VOLUME, which
  // loaded, comes back in float form as 1.0.
  EXPECT_NE(saved.find("STAGE_ID = \"abc\"\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("= 0\n"), std::string::npos) << saved;
}

TEST_F(SaveManagerTest, ChangesOfABurstReachTheDiskOnceAfterTheDebounce) {
  CreateSaveManager();
  Save().Set(SaveManager::SaveKeyFloat::VOLUME, 0.5f);
  // Memory already holds 0.5 from the line before, so this call finds no change and schedules no
  // write.
  Save().SetAndFlushSoon(SaveManager::SaveKeyFloat::VOLUME, 0.5f);
  Step(10);
  EXPECT_EQ(StoreFileText(), "") << "an unchanged value writes nothing";

  for (const float volume : {0.6f, 0.7f, 0.8f}) {
    Save().SetAndFlushSoon(SaveManager::SaveKeyFloat::VOLUME, volume);
    Step();
  }
  EXPECT_EQ(StoreFileText(), "");
  // Turns the debounce time into a number of frames. The cast rounds down, but the loop's last
  // pass has already run one frame since 0.8 was set.
  Step(static_cast<int>(SaveManager::SAVE_DEBOUNCE / FRAME));
  EXPECT_EQ(StoreFileText(), "VOLUME = 0.8\n");
  // Three changes, one write: 0.6 and 0.7 do not reach the disk.
  EXPECT_EQ(TraceArgs("store").size(), 1u);
}

TEST_F(SaveManagerTest, TheNextClearKeepsTheValidIdsOfADamagedList) {
  Store().SetString("CLEAR_STAGE_IDS", "2,oops");
  CreateSaveManager();
  Save().AddClearStageId(4);
  // The list loaded as just 2, so adding 4 writes "2,4" and the unreadable piece disappears from
  // the store.
  EXPECT_EQ(StoreFileText(), "CLEAR_STAGE_IDS = \"2,4\"\n");
}

// From a real file: what the next clear rewrites is kept, as the file held it, in the copy.
TEST_F(SaveManagerTest, ADamagedListsTextIsKeptInTheDamagedCopy) {
  // The doubled backslash leaves the escape sequence as text in the file; the store turns it into
  // a real control character when it parses the string.
  const std::string file = "BEST_MOVES = \"1:3, 2:x\"\nCLEAR_STAGE_IDS = \"1, 2, \\u001b[2J, 3\"\n";
  std::ofstream(dataDir / "prefs.toml", std::ios::binary) << file;
  PreferenceStore::ResetForTests();
  ASSERT_FALSE(Store().Open(dataDir.string()));
  CreateSaveManager();
  EXPECT_EQ(Save().ClearStageIds(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Save().BestMoves(), (std::map<int, int>{{1, 3}}));
  const std::vector<std::string> errors = TraceArgs("error");
  // One error for each damaged text, the clear list and the best moves.
  ASSERT_EQ(errors.size(), 2u);
  // The control character has to be logged in a printable form, since a raw escape byte would act
  // on a terminal showing the log.
  EXPECT_NE(errors[0].find("\\x1b[2J"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find('\x1b'), std::string::npos);
  EXPECT_EQ(ReadText(dataDir / "prefs.toml.damaged"), file);

  // Stage 1 is already cleared with a best of 3, so 4 moves are no improvement. Stage 5 is new and
  // changes both lists, which rewrites the damaged texts.
  EXPECT_FALSE(Save().RecordClear(1, 4));
  EXPECT_TRUE(Save().RecordClear(5, 9));
  EXPECT_EQ(StoreFileText(), "BEST_MOVES = \"1:3,5:9\"\nCLEAR_STAGE_IDS = \"1,2,3,5\"\n");
  // The copy still matches the original file after the rewrite, so the dropped pieces can be
  // recovered from it.
  EXPECT_EQ(ReadText(dataDir / "prefs.toml.damaged"), file);
}

TEST_F(SaveManagerTest, AClearStoresTheStageAndANewBestCountInOneForcedWrite) {
  CreateSaveManager();
  EXPECT_TRUE(Save().RecordClear(4, 11));
  EXPECT_TRUE(Save().RecordClear(1, 5));
  // A best is replaced only by fewer moves: 12 is worse than 11 and the 11 below is a tie, so both
  // return false, while 3 beats 5 on stage 1.
  EXPECT_FALSE(Save().RecordClear(4, 12));
  EXPECT_FALSE(Save().RecordClear(4, 11));
  EXPECT_TRUE(Save().RecordClear(1, 3));
  // Best moves are ordered by stage number, whereas the clear list keeps the order of clearing, 4
  // before 1.
  EXPECT_EQ(StoreFileText(), "BEST_MOVES = \"1:3,4:11\"\nCLEAR_STAGE_IDS = \"4,1\"\n");
  EXPECT_EQ(TraceArgs("store").size(), 3u) << "a clear that changes nothing writes nothing";
  EXPECT_EQ(Save().BestMovesOf(4), 11);
  // A stage without a record gives an empty optional, which cannot be confused with a count of 0
  // moves.
  EXPECT_EQ(Save().BestMovesOf(2), std::nullopt);
  EXPECT_EQ(Save().ClearStageIds(), (std::vector<int>{4, 1}));
}

struct BestMovesCase {
  const char* name;
  std::string stored;
  std::map<int, int> best;
  // At most one for the text, however many of its pieces are bad.
  std::size_t errors;
};

class StoredBestMovesTest : public SaveManagerTest,
                            public ::testing::WithParamInterface<BestMovesCase> {};

TEST_P(StoredBestMovesTest, LoadsEveryValidCountWithOneErrorWhenDamaged) {
  const BestMovesCase& c = GetParam();
  Store().SetString("BEST_MOVES", c.stored);
  // A healthy clear list that must load in full whatever the best moves hold.
  Store().SetString("CLEAR_STAGE_IDS", "1,4");
  CreateSaveManager();
  EXPECT_EQ(Save().BestMoves(), c.best);
  EXPECT_EQ(TraceArgs("error").size(), c.errors);
  EXPECT_EQ(Save().ClearStageIds(), (std::vector<int>{1, 4}));
  EXPECT_EQ(Store().GetString("BEST_MOVES"), c.stored);
}

// Each piece is stage, colon, moves, with blanks allowed around both numbers. Zero moves are
// accepted and negative ones are not. A stage listed twice counts as damage, unlike a repeated id
// in the clear list: "2:5,2:4" leaves 4 and logs one error.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredBestMovesTest,
    ::testing::Values(
        BestMovesCase{"Empty", "", {}, 0}, BestMovesCase{"Two", "1:3,4:11", {{1, 3}, {4, 11}}, 0},
        BestMovesCase{"AnyOrder", "4:11,1:3", {{1, 3}, {4, 11}}, 0},
        BestMovesCase{"Spaced", " 1 : 3 , 4:11", {{1, 3}, {4, 11}}, 0},
        BestMovesCase{"NoColon", "1:3,4", {{1, 3}}, 1}, BestMovesCase{"NoMoves", "1:", {}, 1},
        BestMovesCase{"NoStage", ":3", {}, 1}, BestMovesCase{"ZeroMoves", "2:0", {{2, 0}}, 0},
        BestMovesCase{"Negative", "2:-4", {}, 1},
        BestMovesCase{"StageTwice", "2:5,2:4", {{2, 4}}, 1},
        BestMovesCase{"TrailingComma", "2:4,", {{2, 4}}, 1},
        BestMovesCase{"Letters", "2:4x", {}, 1}, BestMovesCase{"TooLarge", "2:99999999999", {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveManagerTest, StarsKeepTheMostEarnedPerStageBesideTheBestMoves) {
  // Stage 9 has stars but no best moves, so the two records must load and be kept independently.
  Store().SetString("BEST_STARS", "9:2");
  CreateSaveManager();
  EXPECT_TRUE(Save().RecordClear(4, 11, 1));
  EXPECT_FALSE(Save().RecordClear(4, 12, 1));
  // The result speaks of the move count alone: 11 ties the best, so this returns false even though
  // the stars rise from 1 to 3 and are stored.
  EXPECT_FALSE(Save().RecordClear(4, 11, 3)) << "as few moves as before, more stars";
  EXPECT_FALSE(Save().RecordClear(4, 13, 2)) << "fewer stars than the best change nothing";
  EXPECT_EQ(StoreFileText(),
            "BEST_MOVES = \"4:11\"\nBEST_STARS = \"4:3,9:2\"\nCLEAR_STAGE_IDS = \"4\"\n");
  // The first call and the one that raised the stars to 3 write; the other two change nothing and
  // stay off the disk.
  EXPECT_EQ(TraceArgs("store").size(), 2u);
  EXPECT_EQ(Save().BestStarsOf(4), 3);
  EXPECT_EQ(Save().BestStarsOf(9), 2);
  // A stage without stars gives 0, not an empty optional as BestMovesOf does.
  EXPECT_EQ(Save().BestStarsOf(1), 0);
}

// As with the best moves: a bad piece costs only itself, with one error for the text.
TEST_F(SaveManagerTest, DamagedStarsCostOnlyTheirBadPiecesWithOneError) {
  struct Case {
    const char* stored;
    std::map<int, int> stars;
    std::size_t errors;
  };
  // Star counts of 1, 2 and 3 load, while 0 and 4 are refused. The third text has three bad pieces
  // and still logs a single error.
  const Case cases[] = {{"1:3, 4:2", {{1, 3}, {4, 2}}, 0},
                        {"1:4,2:1", {{2, 1}}, 1},
                        {"1:0,2:x,3:", {}, 1},
                        {"1:2,1:3", {{1, 3}}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Forgets the instance of the previous case; otherwise the next one would count as a second
    // copy and would not load the new text.
    SaveManager::ResetForTests();
    Store().SetString("BEST_STARS", c.stored);
    Store().SetString("BEST_MOVES", "1:3");
    // The trace keeps growing over the cases, so each one compares against the count taken just
    // before its own load.
    const std::size_t errors = TraceArgs("error").size();
    CreateSaveManager(std::string("Save") + c.stored);
    EXPECT_EQ(Save().BestStars(), c.stars);
    EXPECT_EQ(TraceArgs("error").size(), errors + c.errors);
    EXPECT_EQ(Save().BestMovesOf(1), 3);
    EXPECT_EQ(Store().GetString("BEST_STARS"), c.stored);
  }
}

TEST_F(SaveManagerTest, ADamagedBestMovesTextIsReplacedByTheNextBest) {
  Store().SetString("BEST_MOVES", "2:x");
  CreateSaveManager();
  EXPECT_TRUE(Save().RecordClear(6, 8));
  // Nothing of "2:x" could be loaded, so the new text starts from an empty record and holds stage
  // 6 alone.
  EXPECT_EQ(StoreFileText(), "BEST_MOVES = \"6:8\"\nCLEAR_STAGE_IDS = \"6\"\n");
}

TEST_F(SaveManagerTest, ASecondSaveManagerDestroysItsOwnObjectWithoutReloading) {
  Store().SetInt("SKIN_ID", 1);
  CreateSaveManager("First");
  SaveManager* first = SaveManager::I();
  // Memory now holds 3 while the store still holds 1, and the next line makes that 2. The three
  // different values show below which source won.
  Save().Set(SaveManager::SaveKeyInt::SKIN_ID, 3);
  Store().SetInt("SKIN_ID", 2);  // a reload would bring this back

  CreateSaveManager("Second");
  // The second object goes away during this frame, so it can be looked up as missing only
  // afterwards.
  Step();

  EXPECT_EQ(Runtime().GetWorld().FindObject("Second"), nullptr);
  EXPECT_EQ(SaveManager::I(), first);
  EXPECT_EQ(Save().Get(SaveManager::SaveKeyInt::SKIN_ID, 0), 3);
  // Going, the copy saved the shared maps.
  EXPECT_EQ(Store().GetInt("SKIN_ID"), 3);
}

TEST_F(SaveManagerTest, TheRegisteredSaveManagerSurvivesASceneChange) {
  // This scene brings a save component of its own, as a scene would that can also be started
  // directly.
  Runtime().Scenes().RegisterScene("Select", [](Engine::World& world) {
    world.CreateObject("SelectRoot").AddComponent<SaveManager>();
  });
  CreateSaveManager("Boot");
  SaveManager* first = SaveManager::I();
  ASSERT_TRUE(Runtime().Scenes().LoadSceneImmediately("Select"));
  Step(2);
  EXPECT_EQ(SaveManager::I(), first);
  EXPECT_NE(Runtime().GetWorld().FindObject("Boot"), nullptr);
  // The newcomer's whole object is removed, not just its component, while the first one's object
  // outlives its scene.
  EXPECT_EQ(Runtime().GetWorld().FindObject("SelectRoot"), nullptr);
}

TEST_F(SaveManagerTest, DisablingTheComponentSavesTheHeldValues) {
  CreateSaveManager();
  Save().Set(SaveManager::SaveKeyFloat::VOLUME, 0.25f);
  Runtime().GetWorld().FindObject("Save")->SetActive(false);
  // The value is expected in the store here, not in the file; -1 would mean that nothing was
  // saved.
  EXPECT_FLOAT_EQ(Store().GetFloat("VOLUME", -1.0f), 0.25f);
}

TEST_F(SaveManagerTest, GoingToTheBackgroundStoresTheHeldValuesAndForcesThemToDisk) {
  CreateSaveManager();
  Save().Set(SaveManager::SaveKeyFloat::VOLUME, 0.25f);
  Save().Set(SaveManager::SaveKeyInt::SKIN_ID, 2);
  // Unlike a plain Save, this has to reach the file, because an app in the background may be ended
  // without another chance to write.
  Engine::Application::Suspend();
  EXPECT_EQ(StoreFileText(), "SKIN_ID = 2\nVOLUME = 0.25\n");

  // Once its object is gone, the component hears of it no more.
  Runtime().GetWorld().FindObject("Save")->Destroy();
  Step();
  // Counted after the step in which the object goes, so a write caused by its removal is not
  // mistaken for an answer to the second suspend.
  const std::size_t saves = TraceArgs("store").size();
  Engine::Application::Suspend();
  EXPECT_EQ(TraceArgs("store").size(), saves);
}

TEST_F(SaveManagerTest, IFindsAnUnregisteredSaveManagerInTheLoadedScenes) {
  EXPECT_EQ(SaveManager::I(), nullptr);
  CreateSaveManager();
  SaveManager* made = SaveManager::I();
  // Clears the registration but leaves the object in the world, so the next call has to find the
  // component by searching the loaded scenes.
  SaveManager::ResetForTests();
  EXPECT_EQ(SaveManager::I(), made);
}

}  // namespace
