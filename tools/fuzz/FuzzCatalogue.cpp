// The catalogue loader, with the game's own stage files beside it: any text gives either errors
// or a list of sound records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/stage/StageFileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Game::Stage::StageFileLoader;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const StageFileLoader::CatalogueResult result =
      StageFileLoader::ParseCatalogue(text, STACKSTEP_STAGES_DIR "/catalogue.toml");
  if (result.Ok() != !result.Holder.StageDataList.empty()) std::abort();
  for (const auto& stage : result.Holder.StageDataList)
    if (!StageFileLoader::CheckInvariants(stage).empty()) std::abort();
  return 0;
}
