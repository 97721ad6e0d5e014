// The player's keys: a key bound to one action is refused for another, the layout is kept in the
// store and read back on the next start, and Reset brings the defaults back.
#include <gtest/gtest.h>

#include <vector>

#include "common/input/KeyLayout.h"
#include "engine/input/InputBindings.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/common/ServiceFixture.h"

namespace StackstepTests {
namespace {

using Common::Input::KeyLayout;
using Engine::Key;

class KeyLayoutTest : public ServiceFixture {
 protected:
  KeyLayoutTest() { KeyLayout::BindAll(); }
  static std::string Stored() {
    return Engine::PreferenceStore::I().GetString(KeyLayout::STORE_KEY, "-");
  }
};

TEST_F(KeyLayoutTest, ABoundKeyReplacesTheActionsKeysAndIsKeptOnDisk) {
  const auto result = KeyLayout::Bind("right", Key::L);
  EXPECT_TRUE(result.Bound);
  EXPECT_EQ(KeyLayout::KeysOf("right"), std::vector<Key>{Key::L});
  EXPECT_EQ(KeyLayout::KeysOf("left"), (std::vector<Key>{Key::Left, Key::A}))
      << "others keep theirs";
  EXPECT_NE(Stored().find("right=l;"), std::string::npos) << Stored();
  EXPECT_NE(StoreFileText().find("KEY_BINDINGS"), std::string::npos) << "forced to disk";

  // The next start reads it back.
  Engine::InputBindings::ResetForTests();
  KeyLayout::BindAll();
  EXPECT_EQ(KeyLayout::KeysOf("right"), std::vector<Key>{Key::L});
}

TEST_F(KeyLayoutTest, AKeyAnotherActionHasIsRefusedAndNothingChanges) {
  const auto result = KeyLayout::Bind("clone", Key::Z);
  EXPECT_FALSE(result.Bound);
  EXPECT_EQ(result.TakenBy, "undo");
  EXPECT_EQ(KeyLayout::KeysOf("clone"), (std::vector<Key>{Key::Up, Key::W, Key::Space}));
  EXPECT_EQ(Stored(), "-");
  // Its own key again is no conflict.
  EXPECT_TRUE(KeyLayout::Bind("clone", Key::W).Bound);
}

TEST_F(KeyLayoutTest, ResetBringsTheDefaultsBackAndForgetsTheStoredLayout) {
  ASSERT_TRUE(KeyLayout::Bind("undo", Key::Q).Bound);
  KeyLayout::Reset();
  EXPECT_EQ(KeyLayout::KeysOf("undo"), (std::vector<Key>{Key::Z, Key::U}));
  EXPECT_EQ(Stored(), "-");
}

TEST_F(KeyLayoutTest, AStoredLayoutThatDoesNotReadLeavesTheDefaults) {
  for (const char* text : {"right=", "jump=j", "right=l;left=l", "right=nokey", "right"}) {
    Engine::InputBindings::ResetForTests();
    Engine::PreferenceStore::I().SetString(KeyLayout::STORE_KEY, text);
    KeyLayout::BindAll();
    EXPECT_EQ(KeyLayout::KeysOf("right"), (std::vector<Key>{Key::Right, Key::D})) << text;
  }
  EXPECT_EQ(KeyLayout::Parse(KeyLayout::Serialize())->size(), KeyLayout::Actions().size());
}

}  // namespace
}  // namespace StackstepTests
