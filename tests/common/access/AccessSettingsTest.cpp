// The language follows the system until the player picks one; the pick outlives the session.
// Reduced motion comes from the command line, the store or the system, in that order.
#include <gtest/gtest.h>

#include "common/access/AccessSettings.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "tests/common/ServiceFixture.h"

namespace StackstepTests {
namespace {

using Common::Access::AccessSettings;
using Engine::Localization;

struct StartCase {
  const char* stored;  // null: no stored choice
  const char* systemLocale;
  const char* language;
};

class AccessSettingsTest : public ServiceFixture {};

class LanguageAtStart : public ServiceFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LanguageAtStart, TheStoredChoiceWinsOverTheSystem) {
  if (GetParam().stored)
    Engine::PreferenceStore::I().SetString(AccessSettings::LANGUAGE_KEY, GetParam().stored);
  AccessSettings::Start(GetParam().systemLocale, false, false);
  EXPECT_EQ(Localization::Language(), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageAtStart,
    ::testing::Values(StartCase{nullptr, "ja_JP.UTF-8", "ja"}, StartCase{nullptr, "ja-JP", "ja"},
                      StartCase{nullptr, "fr_FR.UTF-8", "en"}, StartCase{nullptr, "", "en"},
                      StartCase{"en", "ja_JP.UTF-8", "en"}, StartCase{"ja", "en_US.UTF-8", "ja"},
                      StartCase{"xx", "ja_JP.UTF-8", "ja"}));

TEST_F(AccessSettingsTest, APickedLanguageIsKeptOnDisk) {
  AccessSettings::Start("", false, false);
  AccessSettings::NextLanguage();
  EXPECT_EQ(Localization::Language(), "ja");
  EXPECT_NE(StoreFileText().find("LANGUAGE = \"ja\""), std::string::npos) << StoreFileText();
  AccessSettings::NextLanguage();
  EXPECT_EQ(Localization::Language(), "en");
}

TEST_F(AccessSettingsTest, ReducedMotionFromTheFlagTheStoreOrTheSystem) {
  struct Case {
    int stored;  // -1: none
    bool system;
    bool flag;
    bool reduced;
  };
  for (const Case c :
       {Case{-1, false, false, false}, Case{-1, true, false, true}, Case{0, true, false, false},
        Case{1, false, false, true}, Case{0, false, true, true}}) {
    Engine::PreferenceStore::I().DeleteKey(AccessSettings::REDUCED_MOTION_KEY);
    if (c.stored >= 0)
      Engine::PreferenceStore::I().SetInt(AccessSettings::REDUCED_MOTION_KEY, c.stored);
    AccessSettings::Start("", c.system, c.flag);
    EXPECT_EQ(AccessSettings::ReducedMotion(), c.reduced)
        << c.stored << " " << c.system << " " << c.flag;
  }
  AccessSettings::SetReducedMotion(false);
  EXPECT_NE(StoreFileText().find("REDUCED_MOTION_BOOL = 0"), std::string::npos);
}

}  // namespace
}  // namespace StackstepTests
