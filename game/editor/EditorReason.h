#pragma once
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Game::Editor {

/// Why a drawing is not a stage yet, why a share code would not open, why a saved stage would not
/// load or save: a code and the values its words need. The game's screens word it in the
/// player's language (the message `reason.<Id>`, its `{name}` and `{line}` filled from here); the
/// command-line tools print English().
struct EditorReason {
  enum class Code {
    // What keeps a drawing from being a stage.
    NoStart,
    MoreThanOneStart,
    NoGoal,
    TooLarge,
    // Why a share code does not open.
    CodeEmpty,
    CodeTooLong,
    NotACode,
    CodeMistyped,
    CodeFromAnotherVersion,
    CodeTooLarge,
    CodeTooSmall,
    // Why a saved stage does not load or save.
    NoSuchStage,
    StageDamagedAtLine,
    StageDamaged,
    StageTooLarge,
    NoName,
    NowhereToSave,
    CannotSave,
  };

  EditorReason() = default;
  explicit EditorReason(Code what, std::string name = {}, int line = 0)
      : What(what), Name(std::move(name)), Line(line) {}

  Code What = Code::NotACode;
  /// The saved stage's name, for the reasons about one.
  std::string Name;
  /// The line of a damaged stage file where its first fault is.
  int Line = 0;

  /// Every code, in the order above.
  static std::span<const Code> All();
  /// The code's message id, stable across versions ("code_mistyped").
  static std::string_view Id(Code code);
  /// The reason in English, as the tools print it.
  std::string English() const;

  friend bool operator==(const EditorReason&, const EditorReason&) = default;
};

}  // namespace Game::Editor
