/*
 * Decodes, counts and encodes UTF-8 from literal strings, both well formed and broken.
 */
#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace {

using Engine::Utf8;

TEST(Utf8, DecodesOneToFourByteSequences) {
  EXPECT_EQ(Utf8::Decode("A\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80"),
            (std::vector<char32_t>{U'A', U'\u00E9', U'\u3042', U'\U0001F600'}));
  // Four characters of three bytes each, a space and a digit: 14 bytes, 6 code points.
  EXPECT_EQ(Utf8::Length("ステージ 1"), 6);
  EXPECT_EQ(Utf8::Length(""), 0);
}

TEST(Utf8, MalformedBytesBecomeOneReplacementEach) {
  // A lone continuation byte, a truncated sequence, an overlong slash and a surrogate.
  EXPECT_EQ(Utf8::Decode("\x80"
                         "a"),
            (std::vector<char32_t>{0xFFFD, U'a'}));
  // Each byte of the cut-off sequence is replaced by itself, so two bytes give two replacements.
  EXPECT_EQ(Utf8::Decode("\xE3\x81"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
  EXPECT_EQ(Utf8::Decode("\xC0\xAF").front(), 0xFFFDu);
  EXPECT_EQ(Utf8::Decode("\xED\xA0\x80").front(), 0xFFFDu);
}

TEST(Utf8, EncodeRoundTrips) {
  for (char32_t c : {U'a', U'\u00E9', U'\u3042', U'\U0001F600'})
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(c)), (std::vector<char32_t>{c}));
}

}  // namespace
