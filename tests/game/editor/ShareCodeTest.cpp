// Share codes: every catalogue stage goes to a code and back unchanged, the code is URL-safe and
// short, and a mistyped, truncated or foreign code is refused with a message a player can read.
#include "game/editor/ShareCode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

#include "game/editor/CellPalette.h"
#include "game/stage/StageFileLoader.h"

namespace {

using Game::Editor::ShareCode;
using Game::Editor::StageDraft;

// Decode yields either a draft or a reason, so an empty string here stands for a code that
// decoded. A refusal counts as one in these tests only if its English text is not empty.
std::string Error(const std::string& code) {
  const auto decoded = ShareCode::Decode(code);
  const auto* error = std::get_if<Game::Editor::EditorReason>(&decoded);
  return error ? error->English() : std::string();
}

// Runs each catalogue stage through FromStageData, Encode, Decode and ToStageData, comparing the
// draft first and then the stage data field by field.
TEST(ShareCodeTest, EveryCatalogueStageComesBackFromItsCodeAsTheSameStage) {
  const auto catalogue = Game::Stage::StageFileLoader::LoadCatalogue(
      std::filesystem::path(STACKSTEP_SOURCE_DIR) / "assets/stages/catalogue.toml");
  ASSERT_TRUE(catalogue.Ok());
  ASSERT_FALSE(catalogue.Stages.empty());
  for (const auto& stage : catalogue.Stages) {
    SCOPED_TRACE(stage.Path);
    const StageDraft draft = StageDraft::FromStageData(stage.Data);
    const std::string code = ShareCode::Encode(draft);
    ASSERT_FALSE(code.empty());
    EXPECT_LE(code.size(), 72u);
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                     "0123456789-_"),
              std::string::npos);
    // The variant has to be checked before std::get, which throws when the other alternative is
    // held; Error(code) puts the refusal's reason into the failure text.
    const auto decoded = ShareCode::Decode(code);
    ASSERT_TRUE(std::holds_alternative<StageDraft>(decoded)) << Error(code);
    EXPECT_EQ(std::get<StageDraft>(decoded), draft);
    const auto data = std::get<StageDraft>(decoded).ToStageData();
    // ToStageData gives no value for a draft with problems, so this must hold before data is
    // dereferenced below.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Size, stage.Data.Size);
    EXPECT_EQ(data->CloneLimit, stage.Data.CloneLimit);
    EXPECT_EQ(data->StartBlockIdx, stage.Data.StartBlockIdx);
    EXPECT_EQ(data->GoalBlockIdxList, stage.Data.GoalBlockIdxList);
    EXPECT_EQ(data->BlockDataList, stage.Data.BlockDataList);
  }
}

TEST(ShareCodeTest, EveryKindOfCellThePaletteHoldsHasACode) {
  // Walks the palette itself, so a kind added there without a place in the code fails here with
  // its glyph named.
  for (const auto& kind : Game::Editor::CellPalette::Kinds())
    EXPECT_TRUE(ShareCode::Carries(kind.Glyph)) << kind.Glyph << " (append it to the code's list)";
  EXPECT_FALSE(ShareCode::Carries('?'));
}

TEST(ShareCodeTest, AnyOneMistypedCharacterIsCaught) {
  const std::string code = ShareCode::Encode(StageDraft::Blank(6, 5, 2));
  ASSERT_TRUE(std::holds_alternative<StageDraft>(ShareCode::Decode(code)));
  for (std::size_t i = 0; i < code.size(); ++i)
    for (const char typo : {'A', 'x', '0', '-'}) {
      // Putting the same character back leaves the code valid, and it would rightly decode, so
      // that pair is skipped.
      if (code[i] == typo) continue;
      std::string wrong = code;
      wrong[i] = typo;
      EXPECT_FALSE(Error(wrong).empty()) << wrong;
    }
}

// Each reason is compared word for word, since the player reads it. Taking one character off a
// valid code reads as mistyped, while adding four makes it no stage code at all.
TEST(ShareCodeTest, CodesThatAreNoStageSayWhy) {
  const std::string good = ShareCode::Encode(StageDraft::Blank(4, 3, 1));
  const struct {
    std::string code;
    std::string error;
  } CASES[] = {
      {"", "the code is empty"},
      {"   ", "the code is empty"},
      {"AB", "not a stage code"},
      {"not a code!", "not a stage code"},
      {"../../etc/passwd", "not a stage code"},
      {std::string(200, 'A'), "not a stage code: too long"},
      {good.substr(0, good.size() - 1), "the code is mistyped: check it again"},
      {good + "AAAA", "not a stage code"},
  };
  for (const auto& c : CASES) EXPECT_EQ(Error(c.code), c.error) << c.code;
  // A link's fragment and stray spaces around a pasted code are no part of it.
  EXPECT_EQ(Error("#s=" + good), "");
  // The query holds an '=' of its own: cutting at the first one would leave "1#s=" in front of the
  // code, so the code has to be found by its "#s=" mark.
  EXPECT_EQ(Error("http://127.0.0.1:8000/index.html?trace=1#s=" + good), "");
  EXPECT_EQ(Error("  " + good + "\n"), "");
}

}  // namespace
