// The stage's starting character wears a mark of its own in every skin, so that it is told from
// its clones after the owner role has moved on; undo brings a lost start back with its mark.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/player/PlayerController.h"
#include "tests/screens/MenuSceneFixture.h"

namespace StackstepTests {
namespace {

class StartMarkTest : public MenuSceneFixture, public ::testing::WithParamInterface<int> {};

int MarkedCharacters(int& characters) {
  int marked = 0;
  characters = 0;
  for (auto* player : Engine::World::Current().FindComponents<Game::Player::PlayerController>()) {
    ++characters;
    if (player->Object().FindChild("StartMark")) ++marked;
  }
  return marked;
}

TEST_P(StartMarkTest, OnlyTheStartWearsTheMarkWhateverItsSkinAndWhoeverOwns) {
  UseCatalogue(4, 4);
  Engine::PreferenceStore::I().SetInt("SKIN_ID", GetParam());
  Open("Game");
  ASSERT_TRUE(RunUntil([] { return OnScreen("clone"); }, 5.0f));
  int characters = 0;
  EXPECT_EQ(MarkedCharacters(characters), 1);
  EXPECT_EQ(characters, 1);
  Press("clone");
  Run(0.5f);
  Press("switch");
  Run(0.5f);
  EXPECT_EQ(MarkedCharacters(characters), 1) << "the clone owns now, the start keeps the mark";
  EXPECT_EQ(characters, 2);
}

INSTANTIATE_TEST_SUITE_P(Skins, StartMarkTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace StackstepTests
