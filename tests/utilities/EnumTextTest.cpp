#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "common/transition/SceneName.h"
#include "utilities/EnumText.h"

namespace {

using Common::Transition::SceneName;

enum class Signed : std::int8_t { A = 0, B = 1 };
enum class Unsigned : std::uint8_t { A = 0, B = 1 };
constexpr std::array<std::string_view, 2> NAMES{"A", "B"};

TEST(EnumTextTest, NamesComeFromTheTableAndValuesOutsideItGetTheFallback) {
  EXPECT_EQ(Utilities::EnumText(Signed::B, NAMES, "?"), "B");
  EXPECT_EQ(Utilities::EnumText(Unsigned::A, NAMES, "?"), "A");
  EXPECT_EQ(Utilities::EnumText(static_cast<Signed>(-1), NAMES, "?"), "?");
  EXPECT_EQ(Utilities::EnumText(static_cast<Signed>(2), NAMES, "?"), "?");
  EXPECT_EQ(Utilities::EnumText(static_cast<Unsigned>(200), NAMES, "?"), "?");
}

TEST(EnumTextTest, EveryScreenLoadsUnderItsOwnSceneName) {
  const std::pair<SceneName, std::string_view> cases[] = {{SceneName::Title, "Title"},
                                                          {SceneName::Select, "Select"},
                                                          {SceneName::Game, "Game"},
                                                          {SceneName::Thanks, "Thanks"}};
  for (const auto& [scene, text] : cases) EXPECT_EQ(Common::Transition::SceneNameText(scene), text);
  static_assert(Common::Transition::SceneNameText(SceneName::Game) == "Game");
}

}  // namespace
