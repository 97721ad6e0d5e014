#pragma once
// How readable the texts on screen are, measured on real frames: each text's em size in window
// pixels and its contrast against what is drawn behind its glyphs.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

#include "engine/render/PixelImage.h"

namespace Engine {
class Runtime;
}  // namespace Engine

namespace StackstepTests {

/// One text a player can read, at its worst over the samples taken.
struct AuditedText {
  /// The object's path from its root, for the message.
  std::string path;
  std::string text;
  /// The em size in window pixels, the smallest seen.
  float pixelSize = 0.0f;
  /// The lowest contrast ratio between the text's drawn colour and what lies behind one of its
  /// glyphs' pixels in sight.
  double contrast = 0.0f;
  /// Where that pixel is (window pixels from the top-left) and its colour.
  Engine::Vector2Int at{};
  std::uint32_t background = 0;
  /// The text's colour composited over that pixel.
  std::uint32_t drawn = 0;
};

/// Takes samples of the running game in a real window: each draws the moment twice without
/// running a frame in between, once with every text in one loud colour at full strength and once
/// with every text hidden. The pixels of the first picture in that colour are the glyphs' pixels
/// in sight (none under a window or a dim layer); the second picture gives what lies behind each
/// of them, and the text's own colour composited over it is what the player sees there. World
/// texts whose child repeats them (a drop shadow) keep the shadow in both pictures: it is part of
/// what lies behind.
class TextAudit {
 public:
  /// Draws through `runtime`'s platform and keeps its two pictures in `scratch`.
  TextAudit(Engine::Runtime& runtime, std::filesystem::path scratch);

  /// Draws the present moment both ways and folds every readable text into the results.
  void Sample();
  /// Every text seen in any sample, in the order first seen.
  std::vector<AuditedText> Results() const;

  /// WCAG's contrast ratio of two sRGB colours (0xRRGGBBAA, alpha ignored): 1 to 21.
  static double Contrast(std::uint32_t a, std::uint32_t b);

 private:
  struct Glyph;
  struct Found;
  std::vector<Found> Collect() const;
  /// A picture of the moment with the texts of `lit` in the mask colour and every other hidden.
  std::optional<Engine::PixelImage> Draw(const std::set<const void*>& lit);
  void Fold(const Found& found, const Engine::PixelImage& mask, const Engine::PixelImage& bare);

  Engine::Runtime& runtime;
  std::filesystem::path scratch;
  std::map<std::string, AuditedText> results;
  std::vector<std::string> order;
};

}  // namespace StackstepTests
