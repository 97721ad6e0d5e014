// The script parser: any text gives a player or an error message, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/ScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto player = Engine::ScriptPlayer::LoadText(text, "fuzz.txt", error);
  if (!player && error.empty()) std::abort();
  return 0;
}
