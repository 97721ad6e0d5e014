// The language follows the system until the player picks one; the pick outlives the session.
// Reduced motion comes from the command line, the store or the system, in that order; the
// interface's size from the command line or the store, a damaged one read as 100%.
#include <gtest/gtest.h>

#include "common/access/AccessSettings.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "tests/common/ServiceFixture.h"

namespace StackstepTests {
namespace {

using Common::Access::AccessSettings;
using Engine::Localization;

// One start of the settings: the stored choice and the system's locale go in, the language in use
// comes out.
struct StartCase {
  const char* stored;  // null: no stored choice
  const char* systemLocale;
  const char* language;
};

class AccessSettingsTest : public ServiceFixture {};

class LanguageAtStart : public ServiceFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LanguageAtStart, TheStoredChoiceWinsOverTheSystem) {
  // A null leaves the store untouched, so Start has only the locale to go by.
  if (GetParam().stored)
    Engine::PreferenceStore::I().SetString(AccessSettings::LANGUAGE_KEY, GetParam().stored);
  AccessSettings::Start(GetParam().systemLocale, false, false);
  EXPECT_EQ(Localization::Language(), GetParam().language);
}

// Both spellings of the Japanese locale give `ja`, while a French or empty one ends in English.
// The stored `xx` is no known language and counts as no choice, so the Japanese system decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageAtStart,
    ::testing::Values(StartCase{nullptr, "ja_JP.UTF-8", "ja"}, StartCase{nullptr, "ja-JP", "ja"},
                      StartCase{nullptr, "fr_FR.UTF-8", "en"}, StartCase{nullptr, "", "en"},
                      StartCase{"en", "ja_JP.UTF-8", "en"}, StartCase{"ja", "en_US.UTF-8", "ja"},
                      StartCase{"xx", "ja_JP.UTF-8", "ja"}));

// The empty locale starts in English, so two steps go round from `en` to `ja` and back.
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
  // With nothing stored the system decides; a stored 0 beats a system that asks for reduced
  // motion, and the flag beats a stored 0.
  for (const Case c :
       {Case{-1, false, false, false}, Case{-1, true, false, true}, Case{0, true, false, false},
        Case{1, false, false, true}, Case{0, false, true, true}}) {
    // The cases share one store, so the key is removed first; otherwise a case with -1 would read
    // the value of the case before.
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

TEST_F(AccessSettingsTest, TheInterfaceSizeFromTheFlagOrTheStoreAndDamageReadsAsTheDefault) {
  struct Case {
    const char* story;
    const char* storedText;  // null: none
    int storedInt;           // used when storedText is null; 0: none
    int flag;
    int size;
  };
  // A stored 130 or -125 reads as 100, and the text "125" is not converted to a number. A flag of
  // 125 beats a stored 150, but a flag of 90 is passed over and the stored 150 holds.
  const Case cases[] = {
      {"nothing stored", nullptr, 0, 0, 100},
      {"a stored size", nullptr, 150, 0, 150},
      {"a size not on offer", nullptr, 130, 0, 100},
      {"a negative size", nullptr, -125, 0, 100},
      {"a text where the number belongs", "125", 0, 0, 100},
      {"the flag over the store", nullptr, 150, 125, 125},
      {"a flag not on offer leaves the store's", nullptr, 150, 90, 150},
  };
  for (const Case& c : cases) {
    Engine::PreferenceStore& store = Engine::PreferenceStore::I();
    store.DeleteKey(AccessSettings::UI_SIZE_KEY);
    if (c.storedText)
      store.SetString(AccessSettings::UI_SIZE_KEY, c.storedText);
    else if (c.storedInt != 0)
      store.SetInt(AccessSettings::UI_SIZE_KEY, c.storedInt);
    AccessSettings::Start("", false, false, c.flag);
    EXPECT_EQ(AccessSettings::UiSize(), c.size) << c.story;
  }

  // Stepping goes round the sizes, tells the screens, and keeps each pick on disk.
  Engine::PreferenceStore::I().DeleteKey(AccessSettings::UI_SIZE_KEY);
  // With neither a stored size nor a flag, stepping begins at 100, so the three steps give 125,
  // 150 and 100 again.
  AccessSettings::Start("", false, false);
  int told = 0;
  // The handler holds `told` by reference, so the subscription is disposed of before the test
  // returns.
  auto subscription = AccessSettings::UiSizeChanged().Subscribe([&told](Engine::Unit) { ++told; });
  for (const int expected : {125, 150, 100}) {
    AccessSettings::NextUiSize();
    EXPECT_EQ(AccessSettings::UiSize(), expected);
    EXPECT_NE(StoreFileText().find("UI_SIZE = " + std::to_string(expected)), std::string::npos)
        << StoreFileText();
  }
  EXPECT_EQ(told, 3);
  // A refused size changes nothing and tells nobody: the count stays at the 3 from the steps.
  AccessSettings::SetUiSize(110);
  EXPECT_EQ(AccessSettings::UiSize(), 100) << "a size not on offer is refused";
  EXPECT_EQ(told, 3);
  subscription.Dispose();
}

}  // namespace
}  // namespace StackstepTests
