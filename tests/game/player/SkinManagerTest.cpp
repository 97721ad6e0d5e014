/*
 * Checks how the chosen skin is restored, changed, saved and put on the characters, and which skin
 * catalogues the loader accepts or refuses. The manager tests run in a play world with three skins
 * whose ids are 0, 1 and 2, and compare the current skin with the id in the save store. The loader
 * tests need no world: one reads the catalogue in the source tree, the others write small faulty
 * catalogues to a temporary directory and compare the reported reason and line.
 */
#include "game/player/skin/SkinManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/save/SaveManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Objects.h"
#include "engine/render/SpriteLibrary.h"
#include "game/player/owner/OwnerController.h"
#include "game/player/skin/SkinCatalogueLoader.h"
#include "game/player/skin/SkinData.h"
#include "tests/game/player/PlayWorld.h"

namespace {

using Common::Save::SaveManager;
using Game::Player::Skin::SkinCatalogueLoader;
using Game::Player::Skin::SkinData;
using Game::Player::Skin::SkinManager;

class SkinManagerTest : public StackstepTests::PlayWorld {
 protected:
  // Dereferences the current skin, so a skin manager must have been built first.
  static int CurrentId() { return SkinManager::CurrentSkinData().Value()->Id; }
  // The default of -1 shows that nothing is stored, since it is not the id of a skin in the
  // catalogue.
  static int StoredId() { return SaveManager::I()->Get(SaveManager::SaveKeyInt::SKIN_ID, -1); }
};

struct StoredCase {
  int stored;  // -1: a new installation
  // Expected both as the current skin and as the id in the store afterwards.
  int current;
};

class SkinRestoreTest : public SkinManagerTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SkinRestoreTest, TheStoredSkinIsRestoredAndItsIdStoredAtOnce) {
  CreateServices(GetParam().stored);
  EXPECT_EQ(CurrentId(), GetParam().current);
  // For the case without a stored id this reads -1 unless the manager has written its choice, and
  // for the stored 7 it shows that the unusable id has been replaced by 0.
  EXPECT_EQ(StoredId(), GetParam().current);
}

// An id the catalogue no longer has (7 of three skins) falls back to the new installation's skin:
// with no skin at all the characters would have no look.
INSTANTIATE_TEST_SUITE_P(StoredIds, SkinRestoreTest,
                         ::testing::Values(StoredCase{-1, 0}, StoredCase{1, 1}, StoredCase{2, 2},
                                           StoredCase{7, 0}));

TEST_F(SkinManagerTest, NextSkinCyclesThroughTheIdsAndWrapsFromTheLastToTheFirst) {
  CreateServices(1);
  std::vector<int> seen;
  // Each call selects the next skin as well as returning it. Starting from 1 the ids are 2, 0 and
  // 1, so the store must end on 1, the last one selected.
  for (int i = 0; i < 3; ++i) seen.push_back(skinManager->NextReleasedSkin()->Id);
  EXPECT_EQ(seen, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(StoredId(), 1);
}

TEST_F(SkinManagerTest, ASingleSkinCatalogueSelectsTheSameSkinWithoutNotifying) {
  // The list is cut before the manager is built, so the manager starts with one skin and its next
  // skin is the one it already has.
  skins.SkinDataList.resize(1);
  CreateServices();
  int notices = 0;
  // Subscribed after the services are up, so selecting the first skin at start is not counted.
  auto watch = SkinManager::CurrentSkinData().Changes().Subscribe(
      [&notices](const SkinData*) { ++notices; });
  EXPECT_EQ(skinManager->NextReleasedSkin(), &skins.SkinDataList[0]);
  EXPECT_EQ(notices, 0);
}

TEST_F(SkinManagerTest, ANewSkinGivesTheOwnerAndEveryCloneTheirNewAnimationSetsAtOnce) {
  StartStage({"......", "#S...G", "######"}, 2);
  // Index 0 is the owner, and the two presses add the clones at indices 1 and 2, which uses up the
  // clone limit of 2.
  Press("clone");
  Press("clone");
  auto controllerOf = [this](int i) {
    return Owner(i)->Object().GetComponent<Engine::Animator>()->Controller();
  };
  EXPECT_EQ(controllerOf(0), skins.SkinDataList[0].OwnerController);
  EXPECT_EQ(controllerOf(1), skins.SkinDataList[0].CloneController);

  skinManager->NextReleasedSkin();

  // No frame runs between the change and these checks, so the new sets must be assigned within the
  // call itself and not on a later update.
  EXPECT_EQ(controllerOf(0), skins.SkinDataList[1].OwnerController);
  EXPECT_EQ(controllerOf(1), skins.SkinDataList[1].CloneController);
  EXPECT_EQ(controllerOf(2), skins.SkinDataList[1].CloneController);
}

TEST_F(SkinManagerTest, TheChosenSkinIsCurrentOnTheNextVisitInTheSameRun) {
  CreateServices();
  skinManager->NextReleasedSkin();
  skinManager->Object().Destroy();
  // Lets a frame pass after the destruction, before the second manager is made. The save manager
  // stays, so the id 1 stored by the selection above is what the new manager restores.
  Step();
  SkinManager::ResetForTests();  // the current skin is restored from the store, not kept
  Engine::World::Current().BeginBuild();
  Engine::CreateObject("Skin2").AddComponent<SkinManager>().skinDataHolder = &skins;
  Engine::World::Current().EndBuild();
  EXPECT_EQ(CurrentId(), 1);
}

// The catalogue shipped with the game, its sprites and its controllers.
TEST(SkinCatalogueTest, TheShippedCatalogueLoadsWithItsSpritesAndSatisfiesItsInvariant) {
  // Other suites of this process may already hold the game's sprites; leave them as found.
  const std::filesystem::path root = STACKSTEP_SOURCE_DIR;
  const bool loadHere = Engine::SpriteLibrary::Names().empty();
  if (loadHere) {
    const auto spriteError = Engine::SpriteLibrary::LoadDirectory(root / "assets/sprites");
    ASSERT_FALSE(spriteError.has_value()) << spriteError->Message();
  }
  Engine::AssetError error;
  const auto holder = SkinCatalogueLoader::LoadFile(root / "assets/skins/catalogue.toml", error);
  // Done before the assertions, because a failed ASSERT leaves the test at once and would skip it.
  // The checks below only compare the thumbnail pointers with null or with each other's
  // controllers and do not read the sprites.
  if (loadHere) Engine::SpriteLibrary::Reset();
  ASSERT_TRUE(holder.has_value()) << error.Message();
  ASSERT_GE(holder->SkinDataList.size(), 2u);
  for (std::size_t id = 0; id < holder->SkinDataList.size(); ++id) {
    // Looking up each index as an id checks that the ids run from 0 to the size less one without a
    // gap.
    const SkinData* skin = holder->GetSkinData(static_cast<std::int32_t>(id));
    ASSERT_NE(skin, nullptr);
    EXPECT_NE(skin->Thumbnail, nullptr);
    EXPECT_NE(skin->CloneThumbnail, nullptr);
    EXPECT_NE(skin->OwnerController, skin->CloneController);
    EXPECT_GE(skin->OwnerController->FindState("clear"), 0);
  }
}

struct BrokenCase {
  // Used both in the directory name and as the test name, so it must be unique and made of
  // characters that GoogleTest accepts there.
  const char* name;
  const char* catalogue;
  const char* controller;
  const char* reason;  // part of the message
  int line;
};

class BrokenCatalogueTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCatalogueTest, IsRefusedWithItsFileLineAndReason) {
  // The process id keeps test processes running at the same time out of each other's files, and
  // the case name separates the cases.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("stackstep-skins-" + std::to_string(::getpid()) + "-" + GetParam().name);
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the whole text is in the file
  // before the loader opens it.
  std::ofstream(dir / "catalogue.toml") << GetParam().catalogue;
  std::ofstream(dir / "a.toml") << GetParam().controller;
  Engine::AssetError error;
  const auto holder = SkinCatalogueLoader::LoadFile(dir / "catalogue.toml", error, false);
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(holder.has_value());
  EXPECT_NE(error.Message().find(GetParam().reason), std::string::npos) << error.Message();
  EXPECT_EQ(error.Line, GetParam().line) << error.Message();
}

#define SKIN(id)                                                 \
  "[[skins]]\nid = " #id                                         \
  "\nname = \"n\"\nthumbnail = \"t\"\nclone_thumbnail = \"c\"\n" \
  "owner_controller = \"a.toml\"\nclone_controller = \"a.toml\"\n"

// The cases keep pointers into these strings, which is valid because they live until the program
// ends.
const std::string GOOD_CONTROLLER = StackstepTests::SkinControllerText("x");
const std::string NO_EVENT_CONTROLLER =
    "default = \"idle\"\n[parameters]\nisMove = \"bool\"\nclear = \"trigger\"\n"
    "[states.idle]\nframes = [\"x\"]\n";

// In "gap" two skins allow only the ids 0 and 1, so id 2 is refused although it is not a
// duplicate. In "unknown" the added key follows the skin's own keys and so belongs to that skin's
// table.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogueTest,
    ::testing::Values(
        BrokenCase{"twice", SKIN(0) SKIN(0), GOOD_CONTROLLER.c_str(), "used twice", 8},
        BrokenCase{"gap", SKIN(0) SKIN(2), GOOD_CONTROLLER.c_str(), "outside 0..1", 8},
        BrokenCase{"noevent", SKIN(0), NO_EVENT_CONTROLLER.c_str(), "OnEndClearAnim", 6},
        BrokenCase{"unknown", SKIN(0) "colour = 1\n", GOOD_CONTROLLER.c_str(), "unknown key", 8},
        BrokenCase{"empty", "", GOOD_CONTROLLER.c_str(), "at least one", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
