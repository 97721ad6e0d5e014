#pragma once
#include <string>
#include <string_view>

namespace Engine {

/// Text from a file or a flag, made safe to put on a terminal: control characters (C0, DEL and
/// the C1 range, which a UTF-8 terminal also obeys) become `\xNN` (a C1 character: `\u00NN`), so
/// that a name in a message can neither move the cursor nor clear the screen. Everything else,
/// other UTF-8 included, stays as it is.
class PrintableText {
 public:
  static std::string Escape(std::string_view text);
};

}  // namespace Engine
