/*
 * Keeps the player's stages as files in one folder under the preference store's data directory,
 * named by text that CleanName has reduced to plain characters. Save cleans the name it is given,
 * while Load and List accept only names that cleaning leaves unchanged, so a name from List can go
 * to Load as it is. Failures to load or save come back as an EditorReason.
 */
#include "game/editor/UserStages.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/stage/StageFileLoader.h"

namespace Game::Editor {

namespace {

constexpr std::string_view EXTENSION = ".toml";

std::filesystem::path Folder() {
  return std::filesystem::path(Engine::PreferenceStore::I().DataDir()) / UserStages::FOLDER;
}

}  // namespace

// Cleaning a cleaned name changes nothing, which List and Load rely on. "  My  stage! " gives
// "My-stage": leading spaces add nothing, a run of spaces adds one '-', the '!' is dropped and the
// trailing '-' is popped.
std::string UserStages::CleanName(std::string_view typed) {
  std::string name;
  for (const char c : typed) {
    if (name.size() >= MAX_NAME) break;
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (plain) name += c;
    if (c == ' ' && !name.empty() && name.back() != '-') name += '-';
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  return name;
}

std::vector<std::string> UserStages::List() {
  std::vector<std::string> names;
  if (!Engine::PreferenceStore::I().IsOpen()) return names;
  std::error_code error;
  // With the error code passed in, a folder that does not exist yet gives no entries instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() != EXTENSION) continue;
    const std::string name = path.stem().string();
    if (CleanName(name) == name && !name.empty()) names.push_back(name);
  }
  // Directory iteration has no specified order.
  std::sort(names.begin(), names.end());
  return names;
}

std::variant<UserStages::Loaded, EditorReason> UserStages::Load(std::string_view name) {
  using Code = EditorReason::Code;
  const std::string clean = CleanName(name);
  // A name that cleaning would alter is refused rather than mapped to another stage's file.
  if (clean.empty() || clean != name) return EditorReason{Code::NoSuchStage, std::string(name)};
  const auto path = Folder() / (clean + std::string(EXTENSION));
  const Stage::StageFileLoader::StageResult result = Stage::StageFileLoader::LoadStageFile(path);
  if (!result.Ok()) {
    // The player is told where; the loader's own words (an author's) go to the log.
    const Stage::StageFileLoader::Error* first =
        result.Errors.empty() ? nullptr : &result.Errors.front();
    if (first) Engine::Log::Error("your stages: " + first->Message());
    // A line of 0 or less points nowhere in the file, so the reason leaves it out.
    if (!first || first->Line <= 0) return EditorReason{Code::StageDamaged, clean};
    return EditorReason{Code::StageDamagedAtLine, clean, first->Line};
  }
  StageDraft draft = StageDraft::FromStageData(result.Stage->Data);
  // A file written by hand may be bigger than the editor draws; it is refused, not cut down.
  if (draft.Columns() > StageDraft::MAX_COLUMNS || draft.Rows() > StageDraft::MAX_ROWS ||
      draft.Columns() < StageDraft::MIN_COLUMNS || draft.Rows() < StageDraft::MIN_ROWS ||
      draft.CloneLimit() > StageDraft::MAX_CLONE_LIMIT)
    return EditorReason{Code::StageTooLarge, clean};
  return Loaded{std::move(draft), result.Stage->Solution};
}

std::optional<EditorReason> UserStages::Save(std::string_view name, const StageDraft& draft,
                                             std::string_view solution) {
  using Code = EditorReason::Code;
  // "My stage" and "My-stage" clean to the same name and so share one file.
  const std::string clean = CleanName(name);
  if (clean.empty()) return EditorReason{Code::NoName};
  if (!Engine::PreferenceStore::I().IsOpen()) return EditorReason{Code::NowhereToSave};
  // This relative path must lead to the same file that Load builds from Folder().
  const std::string file = std::string(FOLDER) + "/" + clean + std::string(EXTENSION);
  if (!Engine::PreferenceStore::I().WriteDataFile(file, draft.ToStageText(solution)))
    return EditorReason{Code::CannotSave, clean};
  return std::nullopt;
}

}  // namespace Game::Editor
