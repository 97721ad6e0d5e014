// The real binary on a data folder that others share, plant files in or fill: a second game, a
// planted link, a list edited by hand, a full disk, a store at its size limit, a scratch folder
// left by a killed stage run. Whatever happens, no clear is lost without the player being told.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/assets/FileReader.h"
#include "tests/app/RealBinaryFixture.h"

namespace StackstepTests {
namespace {

namespace fs = std::filesystem;

unsigned Mode(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

class StoreSafetyTest : public RealBinaryFixture {
 protected:
  void SetUp() override {
    RealBinaryFixture::SetUp();
    fs::create_directories(Data());
    Write(dir / "draft.toml", TwoStepDraft());
    Write(dir / "clear.txt", std::string(CLEAR_IT) + "quit\n");
  }

  fs::path Data() const { return dir / "data"; }
  fs::path Store() const { return Data() / "prefs.toml"; }
  // The game on `dataDir` clearing the draft as stage `stageId`, traced to `trace`.
  std::string ClearCommand(int stageId, const fs::path& script, const fs::path& trace,
                           const fs::path& dataDir) const {
    return Command("", "--headless --mute --stage " + (dir / "draft.toml").string() +
                           " --stage-id " + std::to_string(stageId) + " --script " +
                           script.string() + " --trace " + trace.string() + " --data-dir " +
                           dataDir.string());
  }
  int Clear(int stageId, const std::string& trace = "trace.txt") {
    return Run(ClearCommand(stageId, dir / "clear.txt", dir / trace, Data()));
  }
};

TEST_F(StoreSafetyTest, ASecondGameOnTheFolderSaysSoAndCannotEraseTheFirstsClear) {
  // The first game clears stage 4 and then plays on until it is stopped.
  Write(dir / "clear-and-stay.txt", CLEAR_IT);
  const std::string first = ClearCommand(4, dir / "clear-and-stay.txt", dir / "first.txt", Data());
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", ("exec " + first + " >/dev/null 2>&1").c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Not a measure of speed: only how long to wait for a game that has hung before giving up.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ReadFile(Store()).find("CLEAR_STAGE_IDS = \"4\"") == std::string::npos &&
         std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_NE(ReadFile(Store()).find("CLEAR_STAGE_IDS = \"4\""), std::string::npos);

  // The second clears stage 5 while the first still runs, and quits.
  EXPECT_EQ(Clear(5, "second.txt"), 0) << Stderr();
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);

  const std::string second = ReadFile(dir / "second.txt");
  EXPECT_NE(second.find(" notice Another Stackstep is running: progress here won't be saved\n"),
            std::string::npos)
      << second;
  EXPECT_EQ(second.find(" store\n"), std::string::npos) << "the second game never writes";
  EXPECT_NE(ReadFile(Store()).find("CLEAR_STAGE_IDS = \"4\"\n"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "first.txt").find(" notice"), std::string::npos);

  // Its holder gone, the folder is free for the next game.
  EXPECT_EQ(Clear(5, "third.txt"), 0) << Stderr();
  EXPECT_EQ(ReadFile(dir / "third.txt").find(" notice"), std::string::npos);
  EXPECT_NE(ReadFile(Store()).find("CLEAR_STAGE_IDS = \"4,5\""), std::string::npos);
}

TEST_F(StoreSafetyTest, PlantedLinksLeaveTheirTargetsUntouched) {
  Write(dir / "victim.txt", "precious\n");
  for (const char* name : {"prefs.toml.tmp", "prefs.toml.damaged.tmp", "prefs.toml.damaged"})
    fs::create_symlink(dir / "victim.txt", Data() / name);
  Write(Store(), "CLEAR_STAGE_IDS = \"1\"\nnot a line\n");
  ASSERT_EQ(Clear(4), 0) << Stderr();
  EXPECT_EQ(ReadFile(dir / "victim.txt"), "precious\n");
  EXPECT_NE(ReadFile(Store()).find("CLEAR_STAGE_IDS = \"1,4\"\n"), std::string::npos);
  EXPECT_EQ(ReadFile(Data() / "prefs.toml.damaged"), "CLEAR_STAGE_IDS = \"1\"\nnot a line\n");
  EXPECT_EQ(Mode(Data() / "prefs.toml.damaged"), 0600u);
  EXPECT_EQ(Mode(Store()), 0600u);

  // A linked store is refused before anything is read from it or written.
  fs::remove(Store());
  fs::create_symlink(dir / "victim.txt", Store());
  EXPECT_EQ(Clear(4), 1);
  EXPECT_NE(Stderr().find("is a symbolic link"), std::string::npos) << Stderr();
  EXPECT_EQ(ReadFile(dir / "victim.txt"), "precious\n");
}

TEST_F(StoreSafetyTest, ListsEditedByHandKeepEveryValidEntry) {
  Write(Store(), "BEST_MOVES = \"1:3, 2:5, 3:x\"\nCLEAR_STAGE_IDS = \"1, 2, 3, 4, 5\"\n");
  ASSERT_EQ(Clear(6), 0) << Stderr();
  const std::string stored = ReadFile(Store());
  EXPECT_EQ(stored.substr(0, stored.find("SKIN_ID")),
            "BEST_MOVES = \"1:3,2:5,6:2\"\nBEST_STARS = \"6:3\"\n"
            "CLEAR_STAGE_IDS = \"1,2,3,4,5,6\"\n");
  EXPECT_NE(Stderr().find("BEST_MOVES"), std::string::npos) << Stderr();
  EXPECT_NE(ReadFile(Data() / "prefs.toml.damaged").find("3:x"), std::string::npos);
}

// Written up to its limit with keys the game does not use, the store would outgrow what the next
// start reads at the next clear.
TEST_F(StoreSafetyTest, TheNextStartAlwaysReadsWhatAClearWrote) {
  const std::string filler(Engine::FileReader::MAX_TEXT_BYTES - 60, 'x');
  Write(Store(), "CLEAR_STAGE_IDS = \"1\"\nFOREIGN = \"" + filler + "\"\n");
  ASSERT_EQ(Clear(4), 0) << Stderr();
  EXPECT_EQ(ReadFile(Store()),
            "BEST_MOVES = \"4:2\"\nBEST_STARS = \"4:3\"\nCLEAR_STAGE_IDS = \"1,4\"\nSKIN_ID = 0\n"
            "STAGE_ID = 5\n");
  EXPECT_NE(Stderr().find("dropped 1 key"), std::string::npos) << Stderr();
  EXPECT_NE(ReadFile(Data() / "prefs.toml.damaged").find(filler), std::string::npos);
  EXPECT_EQ(Clear(5), 0) << Stderr();
}

// A disk of its own, filled up, in a mount namespace; skipped where none can be made.
TEST_F(StoreSafetyTest, AFullDiskIsSaidOnScreenAndInTheExitStatus) {
  const fs::path disk = dir / "disk";
  fs::create_directories(disk);
  const std::string mount = "mount -t tmpfs -o size=256k tmpfs " + disk.string() + " && mkdir " +
                            (disk / "data").string();
  const std::string full = ClearCommand(4, dir / "clear.txt", dir / "full.txt", disk / "data");
  // The filler is removed only after the first game: the second clears on a disk with room.
  const std::string script =
      mount + " || exit 99; dd if=/dev/zero of=" + (disk / "filler").string() +
      " bs=4k 2>/dev/null; " + full + "; echo $? > " + (dir / "full-status").string() + "; rm " +
      (disk / "filler").string() + "; " +
      ClearCommand(4, dir / "clear.txt", dir / "room.txt", disk / "data") + "; echo $? > " +
      (dir / "room-status").string() + "; cat " + (disk / "data" / "prefs.toml").string() + " > " +
      (dir / "stored.txt").string();
  const int status = Run("unshare --user --map-root-user --mount sh -c '" + script + "'");
  if (status == 99 || !fs::exists(dir / "full-status"))
    GTEST_SKIP() << "no tmpfs can be mounted here; the store's own tests fail writes instead";

  EXPECT_EQ(ReadFile(dir / "full-status"), "4\n") << ReadFile(dir / "full.txt");
  const std::string trace = ReadFile(dir / "full.txt");
  EXPECT_NE(trace.find(" store-failed disk full\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" notice Progress could not be saved: disk full\n"), std::string::npos)
      << trace;
  EXPECT_EQ(ReadFile(dir / "room-status"), "0\n");
  EXPECT_EQ(ReadFile(dir / "room.txt").find(" notice"), std::string::npos);
  EXPECT_NE(ReadFile(dir / "stored.txt").find("CLEAR_STAGE_IDS = \"4\"\n"), std::string::npos);
}

TEST_F(StoreSafetyTest, AScratchFolderIsRemovedOnceItsOwnerIsGone) {
  // pid 1 always runs; a pid above the kernel's largest never does.
  const fs::path gone = dir / "tmp" / "stackstep-stage-2147483646-abcdef";
  const fs::path running = dir / "tmp" / "stackstep-stage-1-abcdef";
  const fs::path notOurs = dir / "tmp" / "stackstep-stage-2147483646-linked";
  Write(gone / "prefs.toml", "CLEAR_STAGE_IDS = \"4\"\n");
  Write(running / "prefs.toml", "");
  Write(dir / "elsewhere" / "keep.txt", "");
  fs::create_directory_symlink(dir / "elsewhere", notOurs);
  EXPECT_EQ(Run(Command("", "--headless --mute --frames 2 --data-dir " + Data().string())), 0)
      << Stderr();
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(dir / "elsewhere" / "keep.txt"));
}

}  // namespace
}  // namespace StackstepTests
