// What a run killed while writing leaves on the drives (hidden partial files) goes at the next
// start of the machine, from every folder of the machine's own drives; nothing else goes.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fault_injection.h"
#include "tests/platform_machine/on_machine.h"
#include "tests/support/kill_sweep.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestMachine;

// Copies as COPY does: the file read and written in blocks.
platform::DosError Copy(const char* from, const char* to) {
  platform::File source, target;
  platform::DosError result = platform::OpenFile(from, platform::FileAccess::kRead, source);
  if (result != platform::kOk) return result;
  result = platform::CreateFile(to, target);
  std::vector<char> block(32768);
  for (uint32_t got = 1; result == platform::kOk && got > 0;) {
    result = platform::ReadBlock(source, block.data(), static_cast<uint32_t>(block.size()), got);
    uint32_t put = 0;
    if (result == platform::kOk && got > 0)
      result = platform::WriteBlock(target, block.data(), got, put);
  }
  const platform::DosError closedSource = platform::CloseFile(source);
  const platform::DosError closed = platform::CloseFile(target);
  return result != platform::kOk ? result : closed != platform::kOk ? closed : closedSource;
}

// The names under `root` of the partial files' shape, '/'-separated from `root`.
std::vector<std::string> Partials(const std::string& root) {
  std::vector<std::string> found;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().filename().string().rfind(".~tw:", 0) == 0) {
      found.push_back(fs::relative(it->path(), root).string());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A pid that no process has now: a child's, once it has ended.
pid_t DeadPid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

class Leftovers : public ::testing::Test {
 protected:
  platform::RunOptions Options() const {
    platform::RunOptions options = machine_.Options("C:\\TEST.EXE", "", "1996-05-10 14:05:00");
    options.mounts.push_back({'A', disk_.HostPath("")});
    return options;
  }
  platform::RunResult Boot() const {
    platform::BootOptions options;
    options.run = Options();
    options.run.clock.clear();
    options.noPrompt = true;
    options.interpreterFile = testing_support::BuildDir() + "/shell/COMMAND.COM";
    return platform::BootMachine(options);
  }

  TestMachine machine_;
  TestMachine disk_;  // its C/ is mounted as A:
};

TEST_F(Leftovers, AKilledCopyLeavesAPartialFileThatTheNextStartRemoves) {
  int left = 0;
  testing_support::SweepKills(
      [this] {
    machine_.WriteFile("BIG.DAT", std::string(100000, 'x'));
    machine_.MakeDir("SUB/DEEP");
      },
      [this] {
    return machine_tests::RunOn(
        Options(), [] { EXPECT_EQ(Copy("C:\\BIG.DAT", "C:\\SUB\\DEEP\\BIG.DAT"), platform::kOk); });
  },
      [&] {
    left += Partials(machine_.dir()).empty() ? 0 : 1;
    const platform::RunResult boot = Boot();
    EXPECT_EQ(boot.exitCode, 0) << boot.error;
    EXPECT_EQ(Partials(machine_.dir()), std::vector<std::string>());
      }, [this](const platform::RunResult& result) {
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(machine_.ReadFile("SUB/DEEP/BIG.DAT").size(), 100000u);
      });
  EXPECT_GT(left, 0) << "no killed copy left a partial file";
}

// Only names of the partial files' very shape go, and only those of no running program; a
// mounted drive is the user's folder and keeps them (a write in their folder removes them).
TEST_F(Leftovers, TheStartRemovesOnlyDeadRunsPartialFilesOfTheMachinesOwnDrives) {
  const std::string dead = std::to_string(DeadPid());
  machine_.MakeDir("SUB");
  fs::create_directories(machine_.dir() + "/D/GAMES");
  for (const std::string& name : std::vector<std::string>{
           "C/.~tw:" + dead + ":1", "C/SUB/.~tw:" + dead + ":2", "D/GAMES/.~tw:" + dead + ":3",
           "C/.~tw:1:4", "C/.~tw:notes", "C/.~tw:" + dead + ":5x", "C/SUB/x.~tw:" + dead + ":6"}) {
    machine_.WriteFile("../" + name, "partial");
  }
  disk_.WriteFile(".~tw:" + dead + ":7", "partial");
  const platform::RunResult boot = Boot();
  ASSERT_EQ(boot.exitCode, 0) << boot.error;
  // pid 1 is always running; the rest are not of the shape.
  std::vector<std::string> kept = {"C/.~tw:1:4", "C/.~tw:" + dead + ":5x", "C/.~tw:notes"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Partials(machine_.dir()), kept);
  EXPECT_TRUE(machine_.Exists("SUB/x.~tw:" + dead + ":6"));
  EXPECT_EQ(Partials(disk_.dir()), std::vector<std::string>{"C/.~tw:" + dead + ":7"});
}

// A temporary file (DOS's function 5Ah: the interpreter's pipe files) carries a hidden claim; the
// file goes with the claim once its program has died, and never without one (the user's).
TEST_F(Leftovers, ATemporaryFileGoesWithItsDeadProgramAndOnlyThen) {
  namespace fault = platform::fault_injection;
  std::string kept, deleted;
  const platform::RunResult made = machine_tests::RunOn(machine_, [&] {
    platform::File file;
    ASSERT_EQ(platform::CreateTempFile("C:\\", file, kept), platform::kOk);
    EXPECT_EQ(platform::CloseFile(file), platform::kOk);
    ASSERT_EQ(platform::CreateTempFile("C:\\", file, deleted), platform::kOk);
    EXPECT_NE(deleted, kept);
    EXPECT_EQ(platform::CloseFile(file), platform::kOk);
    EXPECT_EQ(platform::DeleteFile(deleted), platform::kOk);
  });
  ASSERT_EQ(made.exitCode, 0);
  ASSERT_EQ(kept.size(), 11u);  // C:\ and eight hexadecimal digits
  // A program that ends leaves its temporary file as DOS does, without a claim.
  EXPECT_TRUE(machine_.Exists(kept.substr(3)));
  EXPECT_FALSE(machine_.Exists(deleted.substr(3)));
  EXPECT_EQ(Partials(machine_.dir()), std::vector<std::string>());

  std::string left;
  const platform::RunResult killed = machine_tests::RunOn(machine_, [&] {
    platform::File file;
    ASSERT_EQ(platform::CreateTempFile("C:\\", file, left), platform::kOk);
    uint32_t written = 0;
    fault::StopBeforeStep(1);
    platform::IgnoreResult(platform::WriteBlock(file, "eins", 4, written), "it dies here");
  });
  fault::Clear();
  ASSERT_EQ(killed.exitCode, fault::kExitKilled);
  EXPECT_TRUE(machine_.Exists(left.substr(3)));
  EXPECT_EQ(Partials(machine_.dir()).size(), 1u);  // its claim
  const std::string dead = std::to_string(DeadPid());
  machine_.WriteFile("1234ABCD", "of a dead program");
  machine_.WriteFile(".~tw:" + dead + ":tmp:1234ABCD", "");
  machine_.WriteFile("5555ABCD", "of a running one");
  machine_.WriteFile(".~tw:1:tmp:5555ABCD", "");
  const platform::RunResult boot = Boot();
  ASSERT_EQ(boot.exitCode, 0) << boot.error;
  EXPECT_FALSE(machine_.Exists(left.substr(3)));
  EXPECT_FALSE(machine_.Exists("1234ABCD"));
  EXPECT_TRUE(machine_.Exists(kept.substr(3)));  // no claim: a file of the drive like any
  EXPECT_TRUE(machine_.Exists("5555ABCD"));
  EXPECT_EQ(Partials(machine_.dir()), std::vector<std::string>{"C/.~tw:1:tmp:5555ABCD"});
}

}  // namespace
