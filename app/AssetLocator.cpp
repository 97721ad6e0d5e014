#include "app/AssetLocator.h"

#include <cstdlib>
#include <system_error>

// The build says where an install puts the assets, seen from the binary.
#ifndef STACKSTEP_ASSETS_FROM_BINARY
#define STACKSTEP_ASSETS_FROM_BINARY "../share/stackstep"
#endif

namespace App {

bool AssetLocator::HoldsAssets(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "stages" / "catalogue.toml", ec);
}

AssetLocator::Result AssetLocator::Find(const std::filesystem::path& binaryDir,
                                        const char* environment) {
  Result result;
  // A folder named outright is the only one meant: falling back past it would hide a typo.
  if (environment && *environment) {
    result.Tried.emplace_back(environment);
  } else {
    result.Tried.push_back(binaryDir / "assets");
    result.Tried.push_back((binaryDir / STACKSTEP_ASSETS_FROM_BINARY).lexically_normal());
  }
  for (const auto& dir : result.Tried) {
    if (HoldsAssets(dir)) {
      result.Found = dir;
      break;
    }
  }
  return result;
}

AssetLocator::Result AssetLocator::FindForThisProcess() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return Find(ec ? std::filesystem::current_path(ec) : exe.parent_path(),
              std::getenv("STACKSTEP_ASSETS"));
}

std::string AssetLocator::NotFoundMessage(const Result& result) {
  std::string text = "no assets found; looked in ";
  for (std::size_t i = 0; i < result.Tried.size(); ++i) {
    if (i > 0) text += ", ";
    text += result.Tried[i].string();
  }
  if (result.Tried.size() == 1) text += " (STACKSTEP_ASSETS)";
  return text;
}

}  // namespace App
