// A new machine is made whole or not at all: killed at any step of its making, or stopped by a
// full disk, it is completed by the next `pc` command to the files of one made in one go; a
// file that is there already stays. (tests/pc/new_machine_test.cpp: the same with the built
// commands and the pc command.)

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/fault_injection.h"
#include "platform/launcher/new_machine.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
namespace fault = platform::fault_injection;
using testing_support::HostFileText;
using testing_support::TestMachine;

// Every entry of a machine directory, hidden ones included: kind, permission bits and bytes
// (the state file's clocks differ from machine to machine: it only has to be there).
std::map<std::string, std::string> Tree(const std::string& dir) {
  std::map<std::string, std::string> tree;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::string name = fs::relative(it->path(), dir).string();
    struct stat info {};
    lstat(it->path().c_str(), &info);
    std::string entry = std::to_string(info.st_mode);
    if (S_ISREG(info.st_mode) && name != "machine.state") {
      const std::string bytes = HostFileText(it->path().string());
      entry += " " + std::to_string(bytes.size()) + " " +
               std::to_string(std::hash<std::string>()(bytes));
    }
    tree[name] = entry;
  }
  return tree;
}

class Making : public ::testing::Test {
 protected:
  // External commands of a few bytes each (the built ones are megabytes): one executable, one
  // not, as an installation may have them.
  void SetUp() override {
    fs::create_directories(commands_);
    for (const char* name : {"MORE.COM", "FIND.EXE", "SORT.EXE"})
      std::ofstream(commands_ + "/" + name) << "the program " << name;
    fs::permissions(commands_ + "/MORE.COM", fs::perms::owner_exec, fs::perm_options::add);
    ASSERT_TRUE(Command(untouched_));
    whole_ = Tree(untouched_);
    ASSERT_EQ(whole_.count("C/DOS/MORE.COM"), 1u);
    ASSERT_EQ(whole_.count("machine.making"), 0u);
  }

  // What every `pc` command does first: the machine made, or completed.
  bool Command(const std::string& dir) const {
    std::string error;
    const bool made = !platform::internal::EnsureMachine(dir, error, commands_).empty();
    EXPECT_EQ(error, "");
    return made;
  }

  // The same in a process of its own that dies where a fault stops it, as a killed command
  // does: kExitKilled then, 0 when made, 1 when refused.
  platform::RunResult CommandInAChild(const std::string& dir) const {
    platform::RunResult result;
    const pid_t pid = fork();
    if (pid == 0) {
      int status = 1;
      try {
        std::string error;
        status = platform::internal::EnsureMachine(dir, error, commands_).empty() ? 1 : 0;
      } catch (const fault::StopSignal&) {
        status = fault::kExitKilled;  // the process dies here: nothing of it is finished
      }
      _exit(status);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

  TestMachine folder_;  // the machines go below it
  const std::string commands_ = folder_.dir() + "/commands";
  const std::string untouched_ = folder_.dir() + "/untouched";
  const std::string dir_ = folder_.dir() + "/made";
  std::map<std::string, std::string> whole_;
};

TEST_F(Making, KilledAtAnyStepTheNextCommandCompletesIt) {
  const int kills = testing_support::SweepKillsAt(
      fault::StopBeforeHostStep, 60, [this] { fs::remove_all(dir_); },
      [this] { return CommandInAChild(dir_); },
      [this] {
    EXPECT_NE(Tree(dir_), whole_);  // cut off, as a killed command leaves it
    EXPECT_TRUE(Command(dir_));
    EXPECT_EQ(Tree(dir_), whole_);
      },
      [this](const platform::RunResult& result) {
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Tree(dir_), whole_);
  });
  // Each file: its mode, its bytes (one write or sendfile), its rename; the state file's too.
  EXPECT_GE(kills, 3 * 5 + 2);
}

TEST_F(Making, AFullDiskIsAnErrorThatLeavesNoPartialFile) {
  const struct {
    const char* name;
    fault::HostStep step;
    int nth;
    const char* file;
  } cases[] = {
      {"the first start-up file", fault::HostStep::kWrite, 2, "C:\\AUTOEXEC.BAT"},
      {"a command", fault::HostStep::kSendFile, 2, "C:\\DOS\\FIND.EXE"},
      {"a mode", fault::HostStep::kChmod, 3, "C:\\DOS\\MORE.COM"},
      {"a rename", fault::HostStep::kRename, 3, "C:\\CONFIG.SYS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fault::Clear();
    fault::RefuseHostStep(c.step, ENOSPC, c.nth);
    std::string error;
    EXPECT_EQ(platform::internal::EnsureMachine(dir_, error, commands_), "");
    fault::Clear();
    EXPECT_NE(error.find(std::string(c.file) + ": No space left on device"), std::string::npos)
        << error;
    for (const auto& [name, entry] : Tree(dir_)) {
      EXPECT_EQ(name.find(".~tw:"), std::string::npos) << name;
      if (whole_.count(name) && name != "machine.state") {
        EXPECT_EQ(entry, whole_[name]) << name;
      }
    }
    EXPECT_TRUE(Command(dir_));
    EXPECT_EQ(Tree(dir_), whole_);
  }
}

TEST_F(Making, CompletingItKeepsTheFilesThatAreThere) {
  // A machine cut off in its making, whose user put start-up files of their own on it.
  fs::create_directories(dir_ + "/C/dos");
  std::ofstream(dir_ + "/machine.making");
  std::ofstream(dir_ + "/C/autoexec.bat") << "@ECHO mein PC\r\n";
  std::ofstream(dir_ + "/C/dos/more.com") << "mein MORE";
  EXPECT_TRUE(Command(dir_));
  EXPECT_EQ(HostFileText(dir_ + "/C/autoexec.bat"), "@ECHO mein PC\r\n");
  EXPECT_EQ(HostFileText(dir_ + "/C/dos/more.com"), "mein MORE");
  EXPECT_FALSE(fs::exists(dir_ + "/C/AUTOEXEC.BAT"));
  EXPECT_FALSE(fs::exists(dir_ + "/C/dos/MORE.COM"));
  EXPECT_FALSE(fs::exists(dir_ + "/C/DOS"));
  EXPECT_EQ(HostFileText(dir_ + "/C/CONFIG.SYS"), HostFileText(untouched_ + "/C/CONFIG.SYS"));
  EXPECT_TRUE(fs::exists(dir_ + "/C/dos/FIND.EXE"));
  EXPECT_FALSE(fs::exists(dir_ + "/machine.making"));
}

}  // namespace
