// Every reason the editor and Your stages can give, and every kind the palette shows, has its
// words in every language: English as the stage tool prints it, the others in their own words.
#include "screens/editor/ReasonWords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/text/Localization.h"
#include "engine/text/MessageCatalogue.h"
#include "game/editor/CellPalette.h"
#include "game/editor/EditorReason.h"

namespace StackstepTests {
namespace {

using Engine::Localization;
using Engine::MessageCatalogue;
using Game::Editor::EditorReason;

// Letters of the Latin alphabet outside placeholders: English left in another language.
bool HasLatinWord(const std::string& text) {
  // The depth rises at an opening brace and falls at the closing one, so the letters of "{name}"
  // are passed over and only letters at depth 0 count. In UTF-8 every byte of a Japanese character
  // is 0x80 or above, so it can't be taken for a Latin letter.
  int depth = 0;
  for (const char c : text) {
    depth += c == '{' ? 1 : c == '}' ? -1 : 0;
    if (depth == 0 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return true;
  }
  return false;
}

TEST(ReasonWordsTest, EveryReasonHasItsWordsInEveryLanguage) {
  const MessageCatalogue* english = Localization::Catalogue("en");
  ASSERT_NE(english, nullptr);
  // With English alone, the check for untranslated words below would have nothing to look at and
  // would pass.
  ASSERT_GE(Localization::Languages().size(), 2u);
  // The set holds views, not copies, so the text behind each id has to outlive the loop.
  std::set<std::string_view> ids;
  for (const EditorReason::Code code : EditorReason::All()) {
    const std::string key = Editor::ReasonWords::Key(code);
    SCOPED_TRACE(key);
    EXPECT_TRUE(ids.insert(EditorReason::Id(code)).second) << "two reasons share an id";
    // The game's English is the tool's, word for word.
    const EditorReason reason(code, "my-tower", 7);
    ASSERT_NE(english->Find(key), nullptr);
    // The same name and line go into both sides; a placeholder filled differently would show up as
    // a difference in wording.
    EXPECT_EQ(english->Format(key, {{"name", "my-tower"}, {"line", "7"}}), reason.English());
    for (const std::string& language : Localization::Languages()) {
      const MessageCatalogue* catalogue = Localization::Catalogue(language);
      const std::string* text = catalogue->Find(key);
      ASSERT_NE(text, nullptr) << language;
      // Only these two values are supplied for a reason, so a translation may use either or leave
      // them out, but may not bring in a third.
      for (const std::string& placeholder : MessageCatalogue::Placeholders(*text))
        EXPECT_TRUE(placeholder == "name" || placeholder == "line")
            << language << " {" << placeholder << "}";
      // English is made of Latin words, so only the other languages are searched for them.
      if (language != "en") {
        EXPECT_FALSE(HasLatinWord(*text)) << language << ": " << *text;
      }
    }
  }
  EXPECT_EQ(EditorReason::All().size(), ids.size());
}

TEST(ReasonWordsTest, AReasonIsWordedInTheLanguageInUse) {
  const EditorReason damaged(EditorReason::Code::StageDamagedAtLine, "zig", 3);
  const struct {
    const char* language;
    std::string text;
  } CASES[] = {{"en", "stage 'zig' is damaged (line 3)"},
               {"ja", "「zig」は壊れています（3 行目）"}};
  for (const auto& c : CASES) {
    ASSERT_TRUE(Localization::SetLanguage(c.language));
    EXPECT_EQ(Editor::ReasonWords::Text(damaged), c.text);
  }
  // Set again although the last case leaves Japanese on, so that the list below doesn't depend on
  // the order of the table.
  ASSERT_TRUE(Localization::SetLanguage("ja"));
  // The expected text also fixes the separator: the Japanese comma, with no space after it.
  EXPECT_EQ(Editor::ReasonWords::List({EditorReason(EditorReason::Code::NoStart),
                                       EditorReason(EditorReason::Code::NoGoal)}),
            "スタートがない、ゴールがない");
  // The language is shared state that outlives this test, so English is put back at the end.
  ASSERT_TRUE(Localization::SetLanguage("en"));
}

TEST(ReasonWordsTest, EveryKindOfCellThePaletteShowsHasItsName) {
  // The catalogue key is "cell." followed by the kind's label, so a renamed label needs its key
  // renamed in every catalogue.
  for (const auto& kind : Game::Editor::CellPalette::Kinds())
    for (const std::string& language : Localization::Languages())
      EXPECT_NE(Localization::Catalogue(language)->Find("cell." + std::string(kind.Label)), nullptr)
          << language << ": cell." << kind.Label;
}

}  // namespace
}  // namespace StackstepTests
