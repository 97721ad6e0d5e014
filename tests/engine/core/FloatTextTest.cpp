/*
 * Compares two implementations of float parsing and printing against each other: one built on the
 * standard conversions and one portable. Parsing runs both on the same text and compares result,
 * error code and sign. Formatting compares the two texts and then parses the portable one back to
 * the starting value.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::FloatText;

// The browser build parses and prints floats with the portable versions; they must agree with
// from_chars and to_chars on everything the store and the scripts hold.
TEST(FloatText, PortableParseAcceptsAndRejectsWhatFromCharsDoes) {
  const std::vector<std::string> texts{
      "0",      "0.4",   "-2.25", "1e+08",      "1.5E-3",    "3.4028235e+38",
      "1e-40",  "12.",   ".5",    "inf",        "-Infinity", "NaN",
      "",       "+1",    " 1",    "1 ",         "0x1p3",     "1e",
      "1e+",    "-",     ".",     "1.2.3",      "1e39",      "abc",
      "nan(1)", "nan(x", "1_000", "00012.5000", "-0"};
  for (const std::string& text : texts) {
    FloatText::Error standardError = FloatText::Error::None;
    FloatText::Error portableError = FloatText::Error::None;
    const auto standard = FloatText::Parse(text, &standardError);
    const auto portable = FloatText::ParsePortable(text, &portableError);
    // Both must accept or both refuse; an assertion stops here because the lines below dereference
    // the two results.
    ASSERT_EQ(standard.has_value(), portable.has_value()) << "'" << text << "'";
    EXPECT_EQ(standardError, portableError) << "'" << text << "'";
    if (!standard) continue;
    // NaN compares unequal even to itself, so equality cannot check it.
    if (std::isnan(*standard)) {
      EXPECT_TRUE(std::isnan(*portable)) << text;
    } else {
      EXPECT_EQ(*standard, *portable) << text;
      // -0.0f == 0.0f holds, so a lost minus sign in "-0" shows up here and not in the comparison
      // above.
      EXPECT_EQ(std::signbit(*standard), std::signbit(*portable)) << text;
    }
  }
}

TEST(FloatText, PortableFormatIsTheShortestTextThatReadsBack) {
  const std::vector<float> values{0.0f,
                                  -0.0f,
                                  0.4f,
                                  0.1f,
                                  1.0f,
                                  100.0f,
                                  1e8f,
                                  1.5e-3f,
                                  1e-4f,
                                  -2.25f,
                                  0.3f,
                                  1e-10f,
                                  123.456f,
                                  1e-40f,
                                  65536.0f,
                                  0.0001234f,
                                  std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::min(),
                                  1.0f / 3.0f,
                                  0.7f};
  for (const float value : values) {
    const std::string portable = FloatText::FormatPortable(value);
    // The text comparison also covers the sign of -0.0f, which the read-back below cannot tell
    // from zero.
    EXPECT_EQ(FloatText::Format(value), portable) << value;
    EXPECT_EQ(FloatText::ParsePortable(portable), value) << portable;
  }
  // These have no digits to round, so their spelling is fixed by literals.
  EXPECT_EQ(FloatText::FormatPortable(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(FloatText::FormatPortable(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(FloatText::FormatPortable(std::numeric_limits<float>::quiet_NaN()), "nan");
}

}  // namespace
