/*
 * Checks how three environment values reduce to one locale name, with null standing for an unset
 * variable.
 */
#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlPlatform.h"

namespace {

// Messages follow LC_ALL, then LC_MESSAGES, then LANG; the C locale names no language.
TEST(SystemLocaleTest, ThePosixOrderPicksTheLocale) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* locale;
  };
  // An empty value is passed over like an unset one, but "POSIX" in first place ends the search:
  // the result is empty although lang says ja_JP.
  for (const Case c : {Case{nullptr, nullptr, "ja_JP.UTF-8", "ja_JP.UTF-8"},
                       Case{nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8"},
                       Case{"en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", "en_GB.UTF-8"},
                       Case{"", "", "ja_JP", "ja_JP"}, Case{nullptr, nullptr, "C.UTF-8", ""},
                       Case{"POSIX", nullptr, "ja_JP", ""}, Case{nullptr, nullptr, nullptr, ""}})
    EXPECT_EQ(Engine::SdlPlatform::LocaleFromEnvironment(c.lcAll, c.lcMessages, c.lang), c.locale)
        << (c.lang ? c.lang : "-");
}

}  // namespace
