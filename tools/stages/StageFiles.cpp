#include "tools/stages/StageFiles.h"

#include <toml++/toml.h>

#include "engine/assets/TomlFile.h"
#include "tools/stages/StageValidator.h"

namespace StageTools {

using Game::Stage::StageFileLoader;

StageFileLoader::StageResult StageFiles::LoadDraft(const std::filesystem::path& path,
                                                   bool& noCamera) {
  noCamera = false;
  std::string text;
  // The loader says why the file cannot be read.
  if (Engine::TomlFile::Read(path, text)) return StageFileLoader::LoadStageFile(path);
  toml::table table;
  // The loader says what is wrong, with the line.
  if (Engine::TomlFile::Parse(text, path.string(), table))
    return StageFileLoader::ParseStage(text, path.string());
  // Keys added at the end keep every line of the file where it was, for the messages.
  std::string added;
  if (!table.contains("camera_offset")) added += "camera_offset = [0.0, 0.0]\n";
  if (!table.contains("camera_size_offset")) added += "camera_size_offset = 0.0\n";
  if (!added.empty()) {
    noCamera = true;
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += added;
  }
  return StageFileLoader::ParseStage(text, path.string());
}

StageFiles::Result StageFiles::Load(const std::filesystem::path& path, std::optional<int> stageId) {
  Result result;
  if (StageValidator::IsCatalogue(path)) {
    StageFileLoader::CatalogueResult catalogue = StageFileLoader::LoadCatalogue(path);
    result.Errors = std::move(catalogue.Errors);
    for (std::size_t i = 0; i < catalogue.Stages.size(); ++i)
      result.Stages.push_back({std::move(catalogue.Stages[i]), static_cast<int>(i) + 1, false});
    return result;
  }
  Entry entry;
  StageFileLoader::StageResult stage = LoadDraft(path, entry.NoCamera);
  result.Errors = std::move(stage.Errors);
  if (!stage.Ok()) return result;
  entry.Stage = std::move(*stage.Stage);
  entry.StageId = stageId.value_or(StageValidator::StageIdOf(path));
  result.Stages.push_back(std::move(entry));
  return result;
}

}  // namespace StageTools
