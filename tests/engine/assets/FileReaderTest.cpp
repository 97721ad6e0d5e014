/*
 * Checks that a text file is read whole when it fits a byte limit, and that folders, pipes,
 * devices, oversized and missing files are refused with a reason. The fixture makes a real folder
 * with one sample of most of these kinds, and the tests call the reader on their paths.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/FileReader.h"

namespace Engine {
namespace {

class FileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time apart; a folder left by an earlier process
    // with the same id is removed first.
    dir = std::filesystem::temp_directory_path() /
          ("stackstep-file-reader-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    std::ofstream(dir / "small.txt") << "twelve bytes";
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
};

TEST_F(FileReaderTest, ReadsARegularFileWithinTheLimit) {
  std::string text;
  std::string reason;
  // The file holds exactly 12 bytes, so the limit itself is still allowed; the table below tries
  // 11, one too few.
  ASSERT_TRUE(FileReader::Read(dir / "small.txt", text, reason, 12)) << reason;
  EXPECT_EQ(text, "twelve bytes");
}

TEST_F(FileReaderTest, RefusesWhatIsNotASmallRegularFileWithoutReadingIt) {
  struct Case {
    std::filesystem::path path;
    std::size_t limit;
    std::string reason;
  };
  const Case cases[] = {
      {dir / "folder", FileReader::MAX_TEXT_BYTES, "cannot read a directory"},
      // A FIFO with no writer would block a plain open forever.
      {dir / "pipe", FileReader::MAX_TEXT_BYTES, "is not a regular file"},
      {"/dev/zero", FileReader::MAX_TEXT_BYTES, "is not a regular file"},
      {dir / "small.txt", 11, "is larger than its limit of 11 bytes"},
      {dir / "missing.txt", FileReader::MAX_TEXT_BYTES, "cannot read the file"},
  };
  for (const Case& c : cases) {
    // Starts with old content to show that a refused read empties the text instead of leaving it.
    std::string text = "left over";
    std::string reason;
    EXPECT_FALSE(FileReader::Read(c.path, text, reason, c.limit)) << c.path;
    // Tests only that the reason begins with the expected words, so more detail may follow them.
    EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << c.path << ": " << reason;
    EXPECT_TRUE(text.empty()) << c.path;
  }
}

}  // namespace
}  // namespace Engine
