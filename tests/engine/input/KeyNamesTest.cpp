/*
 * Checks that function key names outside 1 to 12, with leading zeros or trailing characters, are
 * refused; 4294967297 is 2^32 + 1 and would wrap to F1.
 */
#include "engine/input/KeyNames.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(KeyNamesTest, FunctionKeysAreF1ToF12AndNothingThatWrapsRoundToThem) {
  EXPECT_EQ(KeyNames::Parse("f1"), Key::F1);
  EXPECT_EQ(KeyNames::Parse("F12"), Key::F12);
  EXPECT_EQ(KeyNames::Parse("f"), Key::F);
  for (const char* bad :
       {"f0", "f13", "f01", "f001", "f4294967297", "f4294967308", "f99999999999999999999", "f1x"})
    EXPECT_FALSE(KeyNames::Parse(bad)) << bad;
}

}  // namespace
}  // namespace Engine
