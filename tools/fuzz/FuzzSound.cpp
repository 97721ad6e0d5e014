// The sound effect loader and synthesizer: any text gives errors or finite samples.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/audio/SoundEffectLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto result = Engine::SoundEffectLoader::Parse(text, "fuzz.toml");
  for (const auto& clip : result.Clips)
    for (const float sample : clip.Samples)
      if (!std::isfinite(sample)) std::abort();
  return 0;
}
