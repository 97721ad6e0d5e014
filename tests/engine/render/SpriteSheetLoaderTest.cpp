/*
 * Feeds sheets written as inline TOML to the loader and checks either the parsed sprites or the
 * error. Parse and LoadFile return an error that tests true on failure, so success is asserted
 * with ASSERT_FALSE, and the sheet itself comes back through the out parameter. Broken sheets sit
 * in a table that drives one parameterised test, which compares the path, line and reason of each
 * error. A last test covers a file that cannot be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/SpriteSheetLoader.h"

namespace {

using Engine::SpriteSheet;
using Engine::SpriteSheetLoader;

TEST(SpriteSheetLoader, ReadsPaletteFramesPivotBorderAndPixelsPerUnit) {
  // TOML drops a line break straight after the opening triple quotes, so the first row of the
  // panel frame is "kwk".
  const std::string sheet = R"(pixels_per_unit = 8
[palette]
k = "#102030"
w = "#ffffff80"
[sprites.panel]
pivot = [0.25, 1.0]
border = [1, 1, 1, 0]
frames = ["""
kwk
w.w
"""]
[sprites.walk]
frames = ["""
kk
""", """
ww
"""]
)";
  SpriteSheet out;
  ASSERT_FALSE(SpriteSheetLoader::Parse(sheet, "inline.toml", out));
  ASSERT_EQ(out.Sprites.size(), 2u);
  const auto& panel = out.Sprites[0];
  EXPECT_EQ(panel.Name, "panel");
  EXPECT_EQ(panel.PixelsPerUnit, 8.0f);
  EXPECT_EQ(panel.Pivot, (Engine::Vector2{0.25f, 1.0f}));
  EXPECT_EQ(panel.Border, (std::array<int, 4>{1, 1, 1, 0}));
  ASSERT_EQ(panel.Frames.size(), 1u);
  const auto& f = panel.Frames[0];
  ASSERT_EQ(f.Width, 3);
  // The line break before the closing quotes adds no third row.
  ASSERT_EQ(f.Height, 2);
  EXPECT_EQ(f.Rgba(0, 0), 0x102030ffu);  // opaque without an alpha pair
  // Pixels read as 0xRRGGBBAA with row 0 the first row of text, so (1, 0) is the w in "kwk" and
  // its last pair, 80, is the alpha.
  EXPECT_EQ(f.Rgba(1, 0), 0xffffff80u);
  EXPECT_EQ(f.Rgba(1, 1), 0x00000000u);  // "." is transparent
  EXPECT_EQ(out.Sprites[1].Frames.size(), 2u);
  EXPECT_EQ(out.Sprites[1].Frames[1].Rgba(0, 0), 0xffffff80u);
}

TEST(SpriteSheetLoader, DefaultsToSixteenPixelsPerUnitAndCentrePivot) {
  SpriteSheet out;
  // A plain one-line string is a frame one row high, here 1x1.
  ASSERT_FALSE(SpriteSheetLoader::Parse(
      "[palette]\na = \"#000000\"\n[sprites.dot]\nframes = [\"a\"]\n", "dot.toml", out));
  EXPECT_EQ(out.Sprites[0].PixelsPerUnit, 16.0f);
  EXPECT_EQ(out.Sprites[0].Pivot, (Engine::Vector2{0.5f, 0.5f}));
}

// One broken sheet and the error it must give. The what text also becomes the test's name, and
// reason need only occur somewhere within the reported one, so a fragment is enough.
struct BadSheet {
  const char* what;
  const char* text;
  int line;
  const char* reason;
};

class SpriteSheetErrors : public ::testing::TestWithParam<BadSheet> {};

TEST_P(SpriteSheetErrors, NamePathLineAndReason) {
  const BadSheet& c = GetParam();
  SpriteSheet out;
  // No file is read: the path is just the label the error has to repeat.
  const auto error = SpriteSheetLoader::Parse(c.text, "art/bad.toml", out);
  ASSERT_TRUE(error) << c.what;
  EXPECT_EQ(error->Path, "art/bad.toml");
  EXPECT_EQ(error->Line, c.line) << error->Message();
  EXPECT_NE(error->Reason.find(c.reason), std::string::npos) << error->Message();
}

// The two huge borders guard the width check against integer overflow. 4294967295 cut to 32 bits
// is -1, and -1 + 1 = 0 would seem to fit a frame 3 wide; 2 + 9223372036854775807 goes past a
// signed 64-bit integer. Both must be rejected as larger than the frame, like the plain 2 + 2 > 3.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteSheetErrors,
    ::testing::Values(
        BadSheet{"unknown key in a row",
                 "[palette]\nk = \"#000000\"\n[sprites.a]\nframes = [\"\"\"\nkk\nkx\n\"\"\"]\n", 6,
                 "unknown palette key 'x' at column 2"},
        BadSheet{"ragged rows",
                 "[palette]\nk = \"#000000\"\n[sprites.a]\nframes = [\"\"\"\nkk\nk\nkk\n\"\"\"]\n",
                 6, "ragged rows"},
        BadSheet{"frames of different sizes",
                 "[palette]\nk = \"#000000\"\n[sprites.a]\nframes = [\"kk\",\n  \"kkk\"]\n", 5,
                 "frame 1 is 3x1 but frame 0 is 2x1"},
        BadSheet{"no frames key", "[palette]\nk = \"#000000\"\n[sprites.a]\npivot = [0, 0]\n", 3,
                 "missing frames"},
        BadSheet{"empty frame list", "[sprites.a]\nframes = []\n", 2, "missing frame"},
        BadSheet{"blank frame", "[sprites.a]\nframes = [\"\"\"\n\n\"\"\"]\n", 2, "missing frame"},
        BadSheet{"colour without hash", "[palette]\nk = \"000000\"\n", 2, "bad colour"},
        BadSheet{"colour with bad digit", "[palette]\nk = \"#00000g\"\n", 2, "bad colour"},
        BadSheet{"colour of wrong length", "[palette]\nk = \"#0000\"\n", 2, "bad colour"},
        BadSheet{"long palette key", "[palette]\nkk = \"#000000\"\n", 2, "exactly one character"},
        BadSheet{"dot redefined", "[palette]\n\".\" = \"#000000\"\n", 2, "reserved"},
        BadSheet{"misspelt sprite key", "[sprites.a]\npivto = [0, 0]\nframes = [\".\"]\n", 2,
                 "unknown key 'pivto'"},
        BadSheet{"bad pivot", "[sprites.a]\npivot = [0]\nframes = [\".\"]\n", 2, "pivot"},
        BadSheet{"negative border", "[sprites.a]\nborder = [1, -1, 1, 1]\nframes = [\"...\"]\n", 2,
                 "border"},
        BadSheet{"border wider than frame",
                 "[sprites.a]\nborder = [2, 0, 2, 0]\nframes = [\"...\"]\n", 2,
                 "larger than the frame"},
        BadSheet{"zero pixels per unit", "pixels_per_unit = 0\n", 1, "from 0.125 to 4096"},
        BadSheet{"infinite pixels per unit", "pixels_per_unit = inf\n", 1, "from 0.125 to 4096"},
        BadSheet{"nan pixels per unit", "pixels_per_unit = nan\n", 1, "from 0.125 to 4096"},
        // A float would round it to 0: the terrain would vanish.
        BadSheet{"tiny pixels per unit", "pixels_per_unit = 1e-300\n", 1, "from 0.125 to 4096"},
        BadSheet{"absurd pixels per unit", "pixels_per_unit = 1e300\n", 1, "from 0.125 to 4096"},
        BadSheet{"pivot of nan and inf", "[sprites.a]\npivot = [nan, inf]\nframes = [\".\"]\n", 2,
                 "pivot must be [x, y] numbers from -64 to 64"},
        BadSheet{"border that wraps round an int",
                 "[sprites.a]\nborder = [4294967295, 0, 1, 0]\nframes = [\"...\"]\n", 2,
                 "larger than the frame"},
        BadSheet{"border sides that sum past an int",
                 "[sprites.a]\nborder = [2, 0, 9223372036854775807, 0]\nframes = [\"...\"]\n", 2,
                 "larger than the frame"},
        BadSheet{"not TOML", "[palette\n", 1, ""}),
    [](const auto& info) {
      std::string name = info.param.what;
      // gtest takes only letters, digits and underscores in these names, and they must be unique,
      // so two rows may not differ in punctuation alone. The cast is needed because isalnum is
      // undefined for negative char values.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(SpriteSheetLoader, MissingFileIsAnErrorWithoutLine) {
  SpriteSheet out;
  const auto error = SpriteSheetLoader::LoadFile("/nonexistent/sheet.toml", out);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Line, 0);
  EXPECT_EQ(error->Message(), "/nonexistent/sheet.toml: cannot read the file");
}

}  // namespace
