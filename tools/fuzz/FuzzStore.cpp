// The store's line format: any bytes parse without a crash, and an entry encodes back to a line
// that parses to the same key and value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/prefs/PreferenceFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Engine::PreferenceFormat;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const auto line = PreferenceFormat::ParseLine(text.substr(start, end - start));
    if (line.LineKind == PreferenceFormat::ParsedLine::Kind::Entry) {
      const auto again =
          PreferenceFormat::ParseLine(PreferenceFormat::EncodeEntry(line.Key, line.Value));
      const bool sameFloat = std::holds_alternative<float>(line.Value) &&
                             std::holds_alternative<float>(again.Value) &&
                             (std::get<float>(line.Value) != std::get<float>(line.Value)) &&
                             (std::get<float>(again.Value) != std::get<float>(again.Value));
      if (again.LineKind != PreferenceFormat::ParsedLine::Kind::Entry || again.Key != line.Key ||
          (again.Value != line.Value && !sameFloat))
        std::abort();
    }
    start = end + 1;
  }
  return 0;
}
