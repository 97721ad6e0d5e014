/*
 * Checks how message texts in TOML become catalogues, how placeholders and plural forms are filled
 * in, and how Localization chooses among the catalogues it has been given. Inline texts go through
 * Load or straight to LoadText, where a failed parse must name the path, the line and a reason.
 * Localization is static state shared by the whole process, so the tests that use it reset it
 * before they begin and again when they finish. The last test reads the game's own catalogues and
 * font through relative paths and therefore depends on the working directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/Localization.h"
#include "engine/text/MessageCatalogue.h"
#include "engine/text/Utf8.h"

namespace {

using Engine::AssetError;
using Engine::Localization;
using Engine::MessageCatalogue;

constexpr const char* SMALL = R"(
[language]
code = "xx"
name = "Test"

[hud]
moves = "MOVES {n}"
[clear]
moves = { one = "{count} move", other = "{count} moves" }
braces = "{{literal}} {n}"
)";

// EXPECT_TRUE records a failed parse without ending the test, so an empty catalogue is returned
// instead of dereferencing a missing result. The checks that follow then fail on their values.
MessageCatalogue Load(const char* text, const char* path = "xx.toml") {
  AssetError error;
  auto catalogue = MessageCatalogue::LoadText(text, path, &error);
  EXPECT_TRUE(catalogue) << error.Message();
  return catalogue ? *catalogue : MessageCatalogue{};
}

TEST(MessageCatalogueTest, FillsPlaceholdersPicksPluralFormsAndKeepsDoubledBraces) {
  const MessageCatalogue c = Load(SMALL);
  EXPECT_EQ(c.Code(), "xx");
  EXPECT_EQ(c.Name(), "Test");
  EXPECT_EQ(c.Format("hud.moves", {{"n", "7"}}), "MOVES 7");
  // The count value both picks the form and fills the placeholder: 1 takes "one", 0 takes "other".
  EXPECT_EQ(c.Format("clear.moves", {{"count", "1"}}), "1 move");
  EXPECT_EQ(c.Format("clear.moves", {{"count", "0"}}), "0 moves");
  EXPECT_EQ(c.Format("clear.braces", {{"n", "2"}}), "{literal} 2");
  EXPECT_EQ(c.Format("hud.moves"), "MOVES {n}") << "a missing value stays visible";
  // An unknown key gives no result at all, unlike a known key whose placeholder was left unfilled.
  EXPECT_FALSE(c.Format("hud.nothing"));
  EXPECT_EQ(MessageCatalogue::Placeholders("{a} and {b} {{not}}"),
            (std::vector<std::string>{"a", "b"}));
}

// One malformed text with the 1-based line its error must report. The reason is matched as a
// substring, so the wording around that part is free to change.
struct BadCatalogue {
  const char* text;
  int line;
  const char* reasonPart;
};

class MessageCatalogueErrors : public ::testing::TestWithParam<BadCatalogue> {};

TEST_P(MessageCatalogueErrors, NameThePathAndTheLine) {
  AssetError error;
  EXPECT_FALSE(MessageCatalogue::LoadText(GetParam().text, "lang/xx.toml", &error));
  EXPECT_EQ(error.Path, "lang/xx.toml");
  EXPECT_EQ(error.Line, GetParam().line) << error.Message();
  EXPECT_NE(error.Reason.find(GetParam().reasonPart), std::string::npos) << error.Message();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageCatalogueErrors,
    ::testing::Values(
        BadCatalogue{"[hud]\nmoves = \"M\"\n", 1, "[language]"},
        BadCatalogue{"[language]\ncode = \"xx\"\n", 1, "name"},
        BadCatalogue{"[language]\ncode = \"xx\"\nname = \"X\"\n[hud]\nmoves = 3\n", 5,
                     "must be a text"},
        BadCatalogue{"[language]\ncode = \"xx\"\nname = \"X\"\n\n[hud]\nmoves = \"{n\"\n", 6,
                     "unmatched brace"},
        BadCatalogue{"[language]\ncode = \"xx\"\nname = \"X\"\nbroken = = 1\n", 4, ""}));

// Registers two languages, of which Japanese deliberately lacks a.c, so that there is a gap for
// the fallback to fill.
class LocalizationTest : public ::testing::Test {
 protected:
  // Clears whatever an earlier test left in the static registry; the destructor does the same for
  // the next one.
  LocalizationTest() {
    Localization::ResetForTests();
    Localization::Add(
        Load("[language]\ncode = \"en\"\nname = \"English\"\n[a]\nb = \"B\"\nc = \"C\"\n"));
    Localization::Add(Load("[language]\ncode = \"ja\"\nname = \"日本語\"\n[a]\nb = \"ビー\"\n"));
  }
  ~LocalizationTest() override { Localization::ResetForTests(); }
};

TEST_F(LocalizationTest, SwitchingTellsSubscribersOnceAndGapsComeFromTheFallback) {
  int notices = 0;
  const Engine::Subscription s =
      Localization::Changed().Subscribe([&](Engine::Unit) { ++notices; });
  EXPECT_EQ(Localization::Text("a.b"), "B");
  EXPECT_TRUE(Localization::SetLanguage("ja"));
  // Choosing the current language again succeeds but sends no notice, which is why two calls leave
  // the counter at 1.
  EXPECT_TRUE(Localization::SetLanguage("ja"));
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(Localization::Text("a.b"), "ビー");
  // Japanese has no a.c, so the English text stands in. A key that neither language has comes back
  // as the key itself.
  EXPECT_EQ(Localization::Text("a.c"), "C");
  EXPECT_EQ(Localization::Text("a.missing"), "a.missing");
  // A code that was not registered is refused, and the language chosen before stays in force.
  EXPECT_FALSE(Localization::SetLanguage("fr"));
  EXPECT_EQ(Localization::Language(), "ja");
  EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en", "ja"}));
}

TEST_F(LocalizationTest, SystemLocalesNameTheirLanguage) {
  // Pairs of a locale name and the language it should select. Case is ignored, and so is what
  // follows the language part, whether it is split off by an underscore or a hyphen.
  const std::pair<const char*, const char*> cases[] = {
      {"ja_JP.UTF-8", "ja"}, {"ja-JP", "ja"}, {"JA", "ja"}, {"en_GB.UTF-8", "en"},
      {"en-US", "en"},       {"fr_FR", ""},   {"C", ""},    {"", ""}};
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(Localization::MatchLocale(locale).value_or(""), language) << locale;
}

// The game's own catalogues, from the build tree the tests run in.
TEST(GameCatalogues, EveryLanguageHasEveryKeyWithTheSamePlaceholdersInTheGameFont) {
  Localization::ResetForTests();
  // The result is truthy on failure. The test has to stop here in that case, because the next line
  // dereferences the English catalogue.
  ASSERT_FALSE(Localization::LoadDirectory("assets/lang"));
  const MessageCatalogue& english = *Localization::Catalogue("en");
  std::string error;
  auto font = Engine::Font::LoadFile("assets/fonts/game.ttf", &error);
  ASSERT_TRUE(font) << error;
  ASSERT_GE(Localization::Languages().size(), 2u);
  // A plural key ("clear.moves.one", ".other") may be a single text in a language without
  // plurals, and the other way round.
  const auto base = [](const MessageCatalogue& c, std::string key) {
    // The suffix goes only if the catalogue really has a plural under the stem: "clear.moves.one"
    // becomes "clear.moves", but an ordinary key that happens to end in ".one" stays whole.
    for (const char* form : {".one", ".other"})
      if (key.ends_with(form) && c.IsPlural(key.substr(0, key.size() - std::string(form).size())))
        return key.substr(0, key.size() - std::string(form).size());
    return key;
  };
  // The set merges the forms of one plural into a single entry, so a language with two forms and
  // one with a single text yield equal sets.
  const auto keys = [&](const MessageCatalogue& c) {
    std::set<std::string> out;
    for (const std::string& k : c.Keys()) out.insert(base(c, k));
    return out;
  };
  for (const std::string& code : Localization::Languages()) {
    const MessageCatalogue& other = *Localization::Catalogue(code);
    EXPECT_EQ(keys(other), keys(english)) << code;
    for (const std::string& key : other.Keys()) {
      const std::string text = *other.Find(key);
      std::string englishKey = key;
      // A language without plurals may hold "clear.moves" where English holds only the forms; its
      // text is then compared with "clear.moves.other".
      if (!english.Find(englishKey)) englishKey = base(other, key) + ".other";
      if (const std::string* source = english.Find(englishKey)) {
        auto a = MessageCatalogue::Placeholders(text);
        auto b = MessageCatalogue::Placeholders(*source);
        // Languages order their words differently, so the names are compared sorted. Repeated
        // names still count, as nothing is removed.
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << code << " " << key;
      }
      for (char32_t c : Engine::Utf8::Decode(text)) {
        // Control characters such as a line break are not drawn and need no glyph.
        if (c < 0x20) continue;
        EXPECT_TRUE(font->HasGlyph(c))
            << code << " " << key << " U+" << std::hex << static_cast<unsigned>(c);
      }
    }
  }
  Localization::ResetForTests();
  ASSERT_FALSE(Localization::LoadDirectory("assets/lang"));
}

}  // namespace
