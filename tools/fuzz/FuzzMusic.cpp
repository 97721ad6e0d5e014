// The music loader and renderer: any text gives errors or finite samples.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/audio/MusicLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto result = Engine::MusicLoader::Parse(text, "fuzz.toml", "fuzz");
  if (result.Clip)
    for (const float sample : result.Clip->Samples)
      if (!std::isfinite(sample)) std::abort();
  return 0;
}
