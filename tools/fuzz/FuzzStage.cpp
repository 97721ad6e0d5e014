// The stage file loader: any text gives either errors or a record whose invariants hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/stage/StageFileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Game::Stage::StageFileLoader;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const StageFileLoader::StageResult result = StageFileLoader::ParseStage(text, "fuzz.toml");
  if (result.Ok() == !result.Errors.empty()) std::abort();
  if (result.Ok() && !StageFileLoader::CheckInvariants(result.Stage->Data).empty()) std::abort();
  return 0;
}
