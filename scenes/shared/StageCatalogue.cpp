#include "scenes/shared/StageCatalogue.h"

#include <cstdint>
#include <list>
#include <string>

#include "game/stage/StageFileLoader.h"
#include "game/stage/StageManager.h"
#include "scenes/shared/GameSceneOptions.h"

namespace Scenes {

namespace {

using Game::Stage::StageDataHolder;
using Game::Stage::StageFileLoader;

// A catalogue and whether Get or Install gave it out: a screen built on it keeps pointers to it
// for as long as the process runs. A list, so that freeing one moves none of the others.
struct Loaded {
  StageDataHolder Holder;
  bool HandedOut = false;
};

std::list<Loaded>& All() {
  static std::list<Loaded> all;
  return all;
}

const StageDataHolder* current = nullptr;

Loaded& Add(StageDataHolder holder, bool handedOut) {
  Loaded& added = All().emplace_back(Loaded{std::move(holder), handedOut});
  current = &added.Holder;
  return added;
}

bool Holds(const StageDataHolder& holder, const Game::Stage::StageData* record) {
  for (const Game::Stage::StageData& data : holder.StageDataList)
    if (&data == record) return true;
  return false;
}

// The copies that --watch reloads made and nothing points into any more: not given out, not the
// current one (the stage manager's), not holding the record the stage in play was built from.
void FreeUnused() {
  const Game::Stage::StageData* playing = Game::Stage::StageManager::CurrentStageData();
  All().remove_if([playing](const Loaded& loaded) {
    return !loaded.HandedOut && &loaded.Holder != current && !Holds(loaded.Holder, playing);
  });
}

void Report(const std::vector<StageFileLoader::Error>& found, std::vector<std::string>* errors) {
  if (!errors) return;
  for (const auto& error : found) errors->push_back(error.Message());
}

}  // namespace

const StageDataHolder& StageCatalogue::Install(StageDataHolder holder) {
  return Add(std::move(holder), true).Holder;
}

const StageDataHolder& StageCatalogue::Replace(std::int32_t stageId,
                                               const Game::Stage::StageData& data) {
  StageDataHolder holder = current ? *current : StageDataHolder{};
  const std::size_t id = static_cast<std::size_t>(std::max(1, stageId));
  if (holder.StageDataList.size() < id) holder.StageDataList.resize(id, data);
  holder.StageDataList[id - 1] = data;
  const StageDataHolder& installed = Add(std::move(holder), false).Holder;
  FreeUnused();
  return installed;
}

std::size_t StageCatalogue::HeldCount() {
  return All().size();
}

const StageDataHolder& StageCatalogue::WithStage(const Game::Stage::StageData& data) {
  StageDataHolder holder = current ? *current : StageDataHolder{};
  holder.StageDataList.push_back(data);
  // Handed out: the game screen keeps pointers into it. Kept apart from the current one.
  return All().emplace_back(Loaded{std::move(holder), true}).Holder;
}

void StageCatalogue::ResetForTests() {
  current = nullptr;
}

const StageDataHolder* StageCatalogue::Get(const GameSceneOptions& options,
                                           std::vector<std::string>* errors) {
  if (current) {
    for (Loaded& loaded : All())
      if (&loaded.Holder == current) loaded.HandedOut = true;
    return current;
  }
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
