#pragma once
#include <cstddef>
#include <vector>

#include "game/editor/StageDraft.h"

namespace Game::Editor {

/// The editor's undo and redo: the drafts before each edit and after each undo. An edit after an
/// undo drops what could have been redone, as every editor does.
class EditHistory {
 public:
  /// Plenty for a drawing session; the oldest edits go first.
  static constexpr std::size_t MAX_STEPS = 200;

  /// `before` is the draft as it was before an edit that changed it.
  void Record(const StageDraft& before);
  /// The draft before the last edit, with `current` kept for redo; false when there is none.
  bool Undo(StageDraft& current);
  bool Redo(StageDraft& current);
  bool CanUndo() const { return !undo.empty(); }
  bool CanRedo() const { return !redo.empty(); }

 private:
  std::vector<StageDraft> undo;
  std::vector<StageDraft> redo;
};

}  // namespace Game::Editor
