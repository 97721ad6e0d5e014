#include "scenes/shared/StageCatalogue.h"

#include <cstdint>
#include <deque>
#include <string>

#include "game/stage/StageFileLoader.h"
#include "scenes/shared/GameSceneOptions.h"

namespace Scenes {

namespace {

using Game::Stage::StageDataHolder;
using Game::Stage::StageFileLoader;

// Every catalogue ever handed out: records are never freed while the process runs, because the
// hub keeps the last stage record it published.
std::deque<StageDataHolder>& Loaded() {
  static std::deque<StageDataHolder> loaded;
  return loaded;
}

const StageDataHolder* current = nullptr;

void Report(const std::vector<StageFileLoader::Error>& found, std::vector<std::string>* errors) {
  if (!errors) return;
  for (const auto& error : found) errors->push_back(error.Message());
}

}  // namespace

const StageDataHolder& StageCatalogue::Install(StageDataHolder holder) {
  current = &Loaded().emplace_back(std::move(holder));
  return *current;
}

const StageDataHolder& StageCatalogue::Replace(std::int32_t stageId,
                                               const Game::Stage::StageData& data) {
  StageDataHolder holder = current ? *current : StageDataHolder{};
  const std::size_t id = static_cast<std::size_t>(std::max(1, stageId));
  if (holder.StageDataList.size() < id) holder.StageDataList.resize(id, data);
  holder.StageDataList[id - 1] = data;
  return Install(std::move(holder));
}

const StageDataHolder& StageCatalogue::WithStage(const Game::Stage::StageData& data) {
  StageDataHolder holder = current ? *current : StageDataHolder{};
  holder.StageDataList.push_back(data);
  return Loaded().emplace_back(std::move(holder));
}

void StageCatalogue::ResetForTests() {
  current = nullptr;
}

const StageDataHolder* StageCatalogue::Get(const GameSceneOptions& options,
                                           std::vector<std::string>* errors) {
  if (current) return current;
  StageFileLoader::CatalogueResult catalogue = StageFileLoader::LoadCatalogue(options.Catalogue());
  if (!options.StageFile) {
    if (!catalogue.Ok()) {
      Report(catalogue.Errors, errors);
      return nullptr;
    }
    return &Install(std::move(catalogue.Holder));
  }

  // An author's stage file stands in for one stage id, or adds one after the last; the rest of
  // the catalogue stays playable around it.
  if (!catalogue.Ok()) {
    Report(catalogue.Errors, errors);
    return nullptr;
  }
  StageFileLoader::StageResult stage = StageFileLoader::LoadStageFile(*options.StageFile);
  if (!stage.Ok()) {
    Report(stage.Errors, errors);
    return nullptr;
  }
  StageDataHolder holder = std::move(catalogue.Holder);
  const std::size_t last = holder.StageDataList.size() + 1;
  const std::int32_t id = options.StageIdOverride;
  if (id < 1 || static_cast<std::size_t>(id) > last) {
    if (errors)
      errors->push_back("--stage-id " + std::to_string(id) + " is not a stage of " +
                        options.Catalogue().string() + ": the ids go from 1 to " +
                        std::to_string(last) + " (one past its last stage)");
    return nullptr;
  }
  if (static_cast<std::size_t>(id) == last) holder.StageDataList.push_back(stage.Stage->Data);
  holder.StageDataList[static_cast<std::size_t>(id) - 1] = stage.Stage->Data;
  return &Install(std::move(holder));
}

}  // namespace Scenes
