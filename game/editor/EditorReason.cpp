/*
 * Turns a reason's code into its message id and its English words through one constant table,
 * indexed directly by the code's numeric value. A compile-time check ties the table's order and
 * length to the enum, which is what makes that indexing sound, and the list of codes is built from
 * the same rows. English copies the row's template and then fills its placeholders from the
 * reason's own values.
 */
#include "game/editor/EditorReason.h"

#include <array>

namespace Game::Editor {

namespace {

using Code = EditorReason::Code;

struct Row {
  Code What;
  std::string_view Id;
  /// `{name}` and `{line}` stand for the reason's values.
  std::string_view English;
};

// One row a code, in the enum's order. The game's own words are in its message catalogues under
// "reason.<Id>"; these are the tools'.
constexpr std::array ROWS{
    Row{Code::NoStart, "no_start", "no start"},
    Row{Code::MoreThanOneStart, "more_than_one_start", "more than one start"},
    Row{Code::NoGoal, "no_goal", "no goal"},
    Row{Code::TooLarge, "too_large", "too large"},
    Row{Code::CodeEmpty, "code_empty", "the code is empty"},
    Row{Code::CodeTooLong, "code_too_long", "not a stage code: too long"},
    Row{Code::NotACode, "not_a_code", "not a stage code"},
    Row{Code::CodeMistyped, "code_mistyped", "the code is mistyped: check it again"},
    Row{Code::CodeFromAnotherVersion, "code_from_another_version",
        "this code is from another version of the game"},
    Row{Code::CodeTooLarge, "code_too_large", "too large"},
    Row{Code::CodeTooSmall, "code_too_small", "too small to be a stage"},
    Row{Code::NoSuchStage, "no_such_stage", "no stage is named '{name}'"},
    Row{Code::StageDamagedAtLine, "stage_damaged_at_line",
        "stage '{name}' is damaged (line {line})"},
    Row{Code::StageDamaged, "stage_damaged", "stage '{name}' is damaged"},
    Row{Code::StageTooLarge, "stage_too_large", "stage '{name}' is too large"},
    Row{Code::NoName, "no_name", "give the stage a name first"},
    Row{Code::NowhereToSave, "nowhere_to_save", "there is nowhere to save"},
    Row{Code::CannotSave, "cannot_save", "cannot save '{name}'"},
};

constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < ROWS.size(); ++i)
    if (static_cast<std::size_t>(ROWS[i].What) != i) return false;
  // CannotSave has to stay the enum's last code, because the length is measured against it: a new
  // code goes before it, with its row in the same place.
  return static_cast<std::size_t>(Code::CannotSave) + 1 == ROWS.size();
}
static_assert(InEnumOrder(), "one row per reason code, in the enum's order");

constexpr std::array<Code, ROWS.size()> CODES = [] {
  std::array<Code, ROWS.size()> codes{};
  for (std::size_t i = 0; i < ROWS.size(); ++i) codes[i] = ROWS[i].What;
  return codes;
}();

// The search resumes after the inserted value, so a value that contains the placeholder itself,
// such as a stage named "{name}", is not expanded again and cannot keep the loop running forever.
void Replace(std::string& text, std::string_view placeholder, const std::string& value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

}  // namespace

std::span<const EditorReason::Code> EditorReason::All() {
  return CODES;
}

std::string_view EditorReason::Id(Code code) {
  return ROWS[static_cast<std::size_t>(code)].Id;
}

std::string EditorReason::English() const {
  std::string text(ROWS[static_cast<std::size_t>(What)].English);
  Replace(text, "{name}", Name);
  Replace(text, "{line}", std::to_string(Line));
  return text;
}

}  // namespace Game::Editor
