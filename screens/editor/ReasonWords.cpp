/*
 * Turns editor reasons into localized text: List joins the results of Text, which looks up the
 * message under Key and fills in the reason's name and line.
 */
#include "screens/editor/ReasonWords.h"

#include "engine/text/Localization.h"

namespace Editor {

using Game::Editor::EditorReason;

std::string ReasonWords::Key(EditorReason::Code code) {
  return "reason." + std::string(EditorReason::Id(code));
}

std::string ReasonWords::Text(const EditorReason& reason) {
  return Engine::Localization::Text(Key(reason.What),
                                    {{"name", reason.Name}, {"line", std::to_string(reason.Line)}});
}

std::string ReasonWords::List(const std::vector<EditorReason>& reasons) {
  std::string out;
  // The gap is added only once out holds text, so none leads the line.
  for (const EditorReason& reason : reasons)
    out += (out.empty() ? "" : Engine::Localization::Text("editor.list_gap")) + Text(reason);
  return out;
}

}  // namespace Editor
