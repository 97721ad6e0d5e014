/*
 * Undo and redo are two stacks of whole drafts: a step either way pushes the current draft onto
 * the other stack, so it can be taken back.
 */
#include "game/editor/EditHistory.h"

namespace Game::Editor {

void EditHistory::Record(const StageDraft& before) {
  if (undo.size() >= MAX_STEPS) undo.erase(undo.begin());
  undo.push_back(before);
  redo.clear();
}

bool EditHistory::Undo(StageDraft& current) {
  if (undo.empty()) return false;
  redo.push_back(current);
  current = undo.back();
  undo.pop_back();
  return true;
}

bool EditHistory::Redo(StageDraft& current) {
  if (redo.empty()) return false;
  undo.push_back(current);
  current = redo.back();
  redo.pop_back();
  return true;
}

}  // namespace Game::Editor
