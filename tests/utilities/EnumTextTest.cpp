/*
 * Pins down the texts that enum values turn into. The first test runs the shared lookup on two
 * tiny enums, inside and outside their tables; the second compares the real names of scenes, game
 * states and save keys with literals written out by hand. Because the literals are repeated here,
 * renaming an entry in a table fails a test. A new enumerator is not covered until it is added to
 * these lists.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "common/save/SaveManager.h"
#include "common/transition/SceneName.h"
#include "game/game_manager/GameStateHandler.h"
#include "utilities/EnumText.h"

namespace {

using Common::Save::SaveManager;
using Common::Transition::SceneName;
using Game::GameManager::GameStateHandler;
using GameState = GameStateHandler::GameState;

// One signed and one unsigned underlying type, since a range check can go wrong differently for
// each. Fixing the type also makes casts to values without an enumerator well defined.
enum class Signed : std::int8_t { A = 0, B = 1 };
enum class Unsigned : std::uint8_t { A = 0, B = 1 };
// The template argument is the last enumerator: B = 1 goes with two names, in the order of the
// values.
constexpr auto SIGNED_NAMES = Utilities::EnumNames<Signed::B>({"A", "B"});
constexpr auto UNSIGNED_NAMES = Utilities::EnumNames<Unsigned::B>({"A", "B"});

TEST(EnumTextTest, NamesComeFromTheTableAndValuesOutsideItGetTheFallback) {
  EXPECT_EQ(Utilities::EnumText(Signed::B, SIGNED_NAMES, "?"), "B");
  EXPECT_EQ(Utilities::EnumText(Unsigned::A, UNSIGNED_NAMES, "?"), "A");
  // Below the table: a check of the upper end alone on a signed value would let -1 through.
  EXPECT_EQ(Utilities::EnumText(static_cast<Signed>(-1), SIGNED_NAMES, "?"), "?");
  // The first value past a table of two names, which catches a bound that is off by one.
  EXPECT_EQ(Utilities::EnumText(static_cast<Signed>(2), SIGNED_NAMES, "?"), "?");
  // 200 fits std::uint8_t but would turn into -56 if it were narrowed to a signed byte.
  EXPECT_EQ(Utilities::EnumText(static_cast<Unsigned>(200), UNSIGNED_NAMES, "?"), "?");
}

// The texts below are what scripts, traces and the store file on players' machines depend on.
TEST(EnumTextTest, ScenesStatesAndStoreKeysKeepTheirNames) {
  const std::pair<SceneName, std::string_view> scenes[] = {{SceneName::Title, "Title"},
                                                           {SceneName::Select, "Select"},
                                                           {SceneName::Game, "Game"},
                                                           {SceneName::Thanks, "Thanks"}};
  for (const auto& [scene, text] : scenes)
    EXPECT_EQ(Common::Transition::SceneNameText(scene), text);
  // Fails the build if the lookup can no longer run at compile time.
  static_assert(Common::Transition::SceneNameText(SceneName::Game) == "Game");

  const std::pair<GameState, std::string_view> states[] = {{GameState::None, "None"},
                                                           {GameState::Loading, "Loading"},
                                                           {GameState::Initialize, "Initialize"},
                                                           {GameState::Play, "Play"},
                                                           {GameState::Clear, "Clear"},
                                                           {GameState::Cleared, "Cleared"},
                                                           {GameState::GameOver, "GameOver"},
                                                           {GameState::Settings, "Settings"}};
  for (const auto& [state, text] : states) EXPECT_EQ(GameStateHandler::StateName(state), text);

  // KeyName is called with four different key enums, one for each type of value.
  EXPECT_EQ(SaveManager::KeyName(SaveManager::SaveKeyInt::HIGH_SCORE), "HIGH_SCORE");
  EXPECT_EQ(SaveManager::KeyName(SaveManager::SaveKeyInt::STAGE_ID), "STAGE_ID");
  EXPECT_EQ(SaveManager::KeyName(SaveManager::SaveKeyInt::SKIN_ID), "SKIN_ID");
  EXPECT_EQ(SaveManager::KeyName(SaveManager::SaveKeyFloat::VOLUME), "VOLUME");
  EXPECT_EQ(SaveManager::KeyName(SaveManager::SaveKeyFloat::TIME), "TIME");
  EXPECT_EQ(SaveManager::KeyName(SaveManager::SaveKeyFloat::BEST_TIME), "BEST_TIME");
  EXPECT_EQ(SaveManager::KeyName(SaveManager::SaveKeyString::NCMB_OBJECT_ID), "NCMB_OBJECT_ID");
  EXPECT_EQ(SaveManager::KeyName(SaveManager::SaveKeyString::USER_NAME), "USER_NAME");
  EXPECT_EQ(SaveManager::KeyName(SaveManager::SaveKeyBool::CAN_SKIP), "CAN_SKIP");
}

}  // namespace
