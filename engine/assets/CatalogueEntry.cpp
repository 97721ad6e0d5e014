/*
 * Turns a name written in a catalogue into a path beside that catalogue. The name's text is
 * checked first, without touching the disk, then links are followed to see where an existing file
 * really lies. An empty result means the name was accepted and `resolved` is set.
 */
#include "engine/assets/CatalogueEntry.h"

#include <algorithm>
#include <system_error>

namespace Engine {

std::optional<std::string> CatalogueEntry::Resolve(const std::filesystem::path& catalogue,
                                                   std::string_view name,
                                                   std::filesystem::path& resolved) {
  namespace fs = std::filesystem;
  if (name.empty()) return "an entry must name a file";
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return "'" + std::string(name) + "' holds a control character";
  const fs::path relative(name);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
    return "'" + std::string(name) +
           "' must be a name inside the catalogue's folder, not an "
           "absolute path";
  for (const fs::path& part : relative)
    if (part == "..")
      return "'" + std::string(name) + "' must not leave the catalogue's folder with '..'";

  // A catalogue given as a bare file name has an empty parent, which `canonical` cannot resolve,
  // so "." stands in for it.
  const fs::path folder = catalogue.parent_path().empty() ? fs::path(".") : catalogue.parent_path();
  resolved = catalogue.parent_path() / relative;
  // A file that is not there is the loader's to report; one that is must really be inside.
  std::error_code ec;
  const fs::path real = fs::canonical(resolved, ec);
  if (ec) return std::nullopt;
  const fs::path realFolder = fs::canonical(folder, ec);
  if (ec) return std::nullopt;
  // Compared part by part, not as text: for the folder /data/stages, a file in /data/stages2
  // differs at the second part and is refused.
  const auto [end, ignored] =
      std::mismatch(realFolder.begin(), realFolder.end(), real.begin(), real.end());
  if (end != realFolder.end())
    return "'" + std::string(name) + "' leads out of the catalogue's folder through a link";
  return std::nullopt;
}

}  // namespace Engine
