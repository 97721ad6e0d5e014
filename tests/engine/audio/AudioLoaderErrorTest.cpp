/*
 * Checks that faulty sound effect and music texts are refused with path, line and reason, and that
 * a folder of such files loads as a whole or not at all. A table of bad texts goes straight to the
 * two parsers, without files. The folder tests write real files and load them into the clip
 * library, which is shared by the whole process and therefore cleared around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/MusicLoader.h"
#include "engine/audio/SoundEffectLoader.h"

namespace {

using Engine::AssetError;

struct BadFile {
  const char* what;
  // Chooses the parser: true for music, false for sound effects.
  bool music;
  const char* text;
  const char* reason;  // a part of the reported reason
  // 0 where the error points to no line, as for a missing order.
  int line;
};

constexpr const char* MUSIC_HEAD =
    "tempo = 120\norder = [\"a\"]\n[channels.lead]\nwave = \"sine\"\n";

std::string Music(const std::string& rest) {
  return MUSIC_HEAD + rest;
}

TEST(AudioLoaderErrorTest, EachKindOfBadFileIsRejectedWithItsLineAndReason) {
  const std::string musicBadNote =
      Music("[patterns.a]\nlead = \"\"\"\nC4 - - -\nC4 X9 . .\"\"\"\n");
  const std::string musicUnknownChannel = Music("[patterns.a]\nbass = \"C2 . . .\"\n");
  const std::string musicMismatch =
      Music("[channels.pad]\nwave = \"saw\"\n[patterns.a]\nlead = \"C4 . . .\"\npad = \"C4 .\"\n");
  const std::string musicUnknownPattern =
      "tempo = 120\norder = [\"a\", \"zz\"]\n[channels.lead]\nwave = \"sine\"\n"
      "[patterns.a]\nlead = \"C4\"\n";
  // The drum "k" is defined, so "q" is the only unknown one.
  const std::string musicUnknownDrum = Music(
      "[channels.beat]\ndrums = true\n[patterns.a]\nbeat = \"k . q .\"\n"
      "[drums.k]\nwave = \"noise\"\npitch = 9000\n");
  const std::string musicPitchedChannel = Music("pitch = \"C4\"\n[patterns.a]\nlead = \"C4\"\n");
  // 100,000 steps played 21,475 times: a sum past the largest int.
  std::string musicHuge = "tempo = 120\norder = [";
  // 21,475 times 100,000 is 2,147,500,000, just above the int limit of 2,147,483,647; one repeat
  // fewer would stay below it. TOML allows the comma left after the last entry.
  for (int i = 0; i < 21475; ++i) musicHuge += "\"a\",";
  musicHuge += "]\n[channels.lead]\nwave = \"sine\"\n[patterns.a]\nlead = \"C4";
  // Starts at 1 because the note C4 is already the first of the 100,000 steps.
  for (int i = 1; i < 100000; ++i) musicHuge += " .";
  musicHuge += "\"\n";
  // The rows keep bare pointers into the strings above, so those strings must outlive the table
  // and stay unchanged.
  const BadFile cases[] = {
      {"unknown wave", false, "[a]\n[[a.voices]]\nwave = \"sqare\"\npitch = \"C4\"\n",
       "unknown wave 'sqare'", 3},
      {"bad note", false, "[a]\n[[a.voices]]\nwave = \"sine\"\npitch = \"H4\"\n", "bad note 'H4'",
       4},
      {"bad arpeggio note", false,
       "[a]\n[[a.voices]]\nwave = \"sine\"\nnotes = [\"C4\", \"Q4\"]\nstep = 0.1\n",
       "bad note 'Q4'", 4},
      {"missing pitch", false, "[a]\n[[a.voices]]\nwave = \"sine\"\n", "missing key 'pitch'", 2},
      {"missing wave", false, "[a]\n[[a.voices]]\npitch = 440\n", "missing key 'wave'", 2},
      {"arpeggio without step", false, "[a]\n[[a.voices]]\nwave = \"sine\"\nnotes = [\"C4\"]\n",
       "missing key 'step'", 2},
      {"misspelt key", false, "[a]\n[[a.voices]]\nwave = \"sine\"\npitch = 440\natack = 0.1\n",
       "unknown key 'atack'", 5},
      {"level out of range", false,
       "[a]\n[[a.voices]]\nwave = \"sine\"\npitch = 440\nsustain = 2\n", "outside", 5},
      {"level not a number", false,
       "[a]\n[[a.voices]]\nwave = \"sine\"\npitch = 440\nsustain = nan\n", "outside", 5},
      {"number as text", false,
       "[a]\n[[a.voices]]\nwave = \"sine\"\npitch = 440\nduration = \"long\"\n", "must be a number",
       5},
      {"effect without voices", false, "[a]\nvolume = 0.5\n", "needs at least one voice", 1},
      {"not a table", false, "a = 3\n", "must be a table", 1},
      {"broken toml", false, "[a]\n[[a.voices]\n", "", 2},
      {"missing tempo", true,
       "order = [\"a\"]\n[channels.lead]\nwave = \"sine\"\n"
       "[patterns.a]\nlead = \"C4\"\n",
       "missing key 'tempo'", 1},
      {"missing order", true,
       "tempo = 90\n[channels.lead]\nwave = \"sine\"\n"
       "[patterns.a]\nlead = \"C4\"\n",
       "missing key 'order'", 0},
      {"bad note in a pattern", true, musicBadNote.c_str(), "bad note 'X9'", 8},
      {"unknown channel", true, musicUnknownChannel.c_str(), "unknown channel 'bass'", 6},
      {"steps that differ", true, musicMismatch.c_str(), "has 2 steps", 9},
      {"unknown pattern", true, musicUnknownPattern.c_str(), "unknown pattern 'zz'", 2},
      {"unknown drum", true, musicUnknownDrum.c_str(), "unknown drum 'q'", 8},
      {"pitch on a channel", true, musicPitchedChannel.c_str(), "unknown key 'pitch'", 5},
      {"unknown channel wave", true,
       "tempo = 90\norder = [\"a\"]\n[channels.lead]\nwave = \"organ\"\n"
       "[patterns.a]\nlead = \"C4\"\n",
       "unknown wave 'organ'", 4},
      {"steps that sum past an int", true, musicHuge.c_str(), "lasts more than", 0},
  };
  for (const BadFile& c : cases) {
    std::vector<AssetError> errors;
    bool rendered = false;
    // The parsers return different result types; both are reduced to a list of errors and whether
    // any clip came out.
    if (c.music) {
      auto result = Engine::MusicLoader::Parse(c.text, "bad.toml", "bad");
      errors = result.Errors;
      rendered = result.Clip.has_value();
    } else {
      auto result = Engine::SoundEffectLoader::Parse(c.text, "bad.toml");
      errors = result.Errors;
      rendered = !result.Clips.empty();
    }
    // Has to be an ASSERT, since front() on an empty list is undefined; a failure here ends the
    // test and skips the remaining rows.
    ASSERT_FALSE(errors.empty()) << c.what;
    EXPECT_FALSE(rendered) << c.what;
    const AssetError& first = errors.front();
    EXPECT_EQ(first.Path, "bad.toml") << c.what;
    // An empty expected reason matches any text, which the row with broken TOML uses to check the
    // path and line alone.
    EXPECT_NE(first.Reason.find(c.reason), std::string::npos)
        << c.what << ": got \"" << first.Message() << "\"";
    EXPECT_EQ(first.Line, c.line) << c.what << ": " << first.Message();
  }
}

// Gives each test an empty clip library and a folder of its own, and clears both again afterwards.
class ClipLibraryDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::ClipLibrary::Clear();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    Engine::ClipLibrary::Clear();
    std::filesystem::remove_all(folder);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name) << text;
  }
  // The process id and the test's name together keep tests apart, also when they run in parallel
  // processes. The name can be read here because the fixture is created while its test is the
  // current one.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("stackstep-clips-" + std::to_string(::getpid()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

constexpr const char* EFFECT = "[ping]\n[[ping.voices]]\nwave = \"sine\"\npitch = 880\n";

TEST_F(ClipLibraryDirectoryTest, LoadsEffectsAndMusicNamedAfterTheirFile) {
  Write("effects.toml", EFFECT);
  Write("theme.toml", Music("[patterns.a]\nlead = \"C4 - E4 -\"\n"));
  Write("README.md", "not a sound");
  EXPECT_TRUE(Engine::ClipLibrary::LoadDirectory(folder).empty());
  // An effect is named after its table, "ping", and not after effects.toml, while music takes the
  // file's name without its ending. The README is passed over without an error.
  EXPECT_EQ(Engine::ClipLibrary::Names(), (std::vector<std::string>{"ping", "theme"}));
  ASSERT_NE(Engine::ClipLibrary::Find("theme"), nullptr);
  EXPECT_EQ(Engine::ClipLibrary::Find("theme")->Channels, 2);
  EXPECT_EQ(Engine::ClipLibrary::Find("nothing"), nullptr);
}

// The first file is valid and comes first by name, yet its clip must not stay in the library once
// the second file fails.
TEST_F(ClipLibraryDirectoryTest, OneBrokenFileKeepsTheWholeFolderOut) {
  Write("a.toml", EFFECT);
  Write("b.toml", "[pong]\n[[pong.voices]]\nwave = \"bell\"\npitch = 440\n");
  auto errors = Engine::ClipLibrary::LoadDirectory(folder);
  ASSERT_EQ(errors.size(), 1u);
  // The message is searched and not compared whole, because the path before the file name depends
  // on the temporary folder.
  EXPECT_NE(errors[0].Message().find("b.toml:3: unknown wave 'bell'"), std::string::npos)
      << errors[0].Message();
  EXPECT_TRUE(Engine::ClipLibrary::Names().empty());
}

TEST_F(ClipLibraryDirectoryTest, ANameDefinedTwiceIsAnError) {
  Write("a.toml", EFFECT);
  Write("b.toml", EFFECT);
  auto errors = Engine::ClipLibrary::LoadDirectory(folder);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].Reason.find("'ping' is also defined in"), std::string::npos);
  // Not even the first definition is kept, in line with the rule that a folder with an error adds
  // nothing.
  EXPECT_EQ(Engine::ClipLibrary::Find("ping"), nullptr);
}

TEST_F(ClipLibraryDirectoryTest, AMissingFolderIsAnError) {
  EXPECT_FALSE(Engine::ClipLibrary::LoadDirectory(folder / "absent").empty());
}

// Unlike loading a folder, adding a clip directly treats a used name as a refusal: it returns
// null, and the pointer handed out for the first clip stays the one that is found.
TEST_F(ClipLibraryDirectoryTest, AddKeepsTheFirstClipOfAName) {
  const Engine::SoundClip* first =
      Engine::ClipLibrary::Add(Engine::SoundClip::Constant("x", 1, 0.1f));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Engine::ClipLibrary::Add(Engine::SoundClip::Constant("x", 0, 0.1f)), nullptr);
  EXPECT_EQ(Engine::ClipLibrary::Find("x"), first);
}

}  // namespace
