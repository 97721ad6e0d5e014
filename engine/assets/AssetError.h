#pragma once
#include <string>

#include "engine/core/PrintableText.h"

namespace Engine {

/// One problem of an asset file (sprite sheet, shader list, font, sound, music): which file, which
/// line, what.
struct AssetError {
  /// The file, as the loader was given it.
  std::string Path;
  /// 1-based line in the file; 0 when the problem belongs to no line (an unreadable file).
  int Line = 0;
  /// What is wrong, in words for the author.
  std::string Reason;

  /// "path:line: reason" (or "path: reason" without a line), control characters escaped.
  std::string Message() const {
    return PrintableText::Escape(Line > 0 ? Path + ":" + std::to_string(Line) + ": " + Reason
                                          : Path + ": " + Reason);
  }
};

}  // namespace Engine
