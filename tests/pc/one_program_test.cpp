// One program at a time on a machine: while a run uses it, changing commands wait a moment and
// refuse with status 75, reading ones work; a killed launcher takes its child program with it,
// and the next start clears what it left.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/shell.h"
#include "tests/support/test_machine.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::HostFileText;
using testing_support::TestMachine;

bool Gone(pid_t pid) {
  if (kill(pid, 0) != 0) return errno == ESRCH;
  const std::string stat = HostFileText("/proc/" + std::to_string(pid) + "/stat");
  const size_t end = stat.rfind(')');
  return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] == 'Z';
}

template <typename Condition>
bool Within(std::chrono::seconds limit, Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

int HandoffFiles(const std::string& dir) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind(".handoff-", 0) == 0) ++count;
  }
  return count;
}

class OneProgramAtATime : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(testing_support::BuildDir() + "/test-programs/STANDIN.EXE",
                  machine_.HostPath("STANDIN.EXE"));
    machine_.WriteFile("STANDIN.TXT", "0 hang\r\n");
  }
  void TearDown() override {
    if (launcher_ > 0) {
      kill(launcher_, SIGKILL);
      waitpid(launcher_, nullptr, 0);
    }
    if (child_ > 0 && !Gone(child_)) kill(child_, SIGKILL);
  }

  // Starts `pc run` of `program` (the hanging stand-in, or what starts it) and waits until the
  // stand-in runs.
  void StartHangingRun(const std::string& program = "C:\\STANDIN.EXE") {
    const std::string pc = testing_support::BuildDir() + "/pc";
    std::vector<std::string> words = {pc,    "--machine",  machine_.dir(),
                                      "run", "--headless", program};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ASSERT_EQ(posix_spawn(&launcher_, pc.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    const std::string pidFile = machine_.HostPath("STANDIN.PID");
    ASSERT_TRUE(Within(std::chrono::seconds(30), [&] { return fs::exists(pidFile); }));
    child_ = static_cast<pid_t>(std::stol(HostFileText(pidFile)));
    ASSERT_GT(child_, 0);
  }

  testing_support::CommandResult Pc(const std::string& arguments) const {
    // Bounded: a command that does not refuse would wait for the hanging program.
    return testing_support::RunCommand("timeout 20 " + testing_support::PcCommand(machine_) + " " +
                                       arguments + " </dev/null");
  }

  TestMachine machine_;
  pid_t launcher_ = -1;
  pid_t child_ = -1;
};

TEST_F(OneProgramAtATime, ChangingCommandsRefuseWhileARunUsesTheMachineReadersWork) {
  StartHangingRun();
  const struct {
    const char* name;
    std::string arguments;
  } refused[] = {
      {"clock set", "clock set \"1996-05-10 14:05:00\""},
      {"clock drift", "clock drift -14.4"},
      {"clock loss", "clock loss 1.2"},
      {"clock true --virtual", "clock true --virtual"},
      {"run", "run --headless 'C:\\STANDIN.EXE'"},
      {"boot", "boot --after 1d --headless --no-prompt"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const testing_support::CommandResult result = Pc(c.arguments);
    EXPECT_EQ(result.status, 75) << result.output;
    EXPECT_NE(result.output.find("the machine in " + machine_.dir() + " is busy"),
              std::string::npos)
        << result.output;
  }
  for (const char* reader : {"clock", "clock true", "clock deviation", "clock status"}) {
    SCOPED_TRACE(reader);
    const testing_support::CommandResult read = Pc(reader);
    EXPECT_EQ(read.status, 0) << read.output;
  }
  // Nothing of the refused commands reached the machine: no day passed, no drift was set.
  EXPECT_EQ(Pc("clock deviation").output, "+0.00\n");
  EXPECT_EQ(Pc("clock status").output.find("-14.4"), std::string::npos);
}

// A reader must not rewrite the state file behind the running program's back; once the machine
// is free, the next reader mends it.
TEST_F(OneProgramAtATime, AReaderLeavesADamagedStateFileAloneWhileTheMachineIsBusy) {
  StartHangingRun();
  const std::string statePath = machine_.dir() + "/machine.state";
  const std::string damaged = "not a state file\n";
  { std::ofstream(statePath, std::ios::trunc) << damaged; }
  for (const char* reader : {"clock", "clock status"}) {
    SCOPED_TRACE(reader);
    const testing_support::CommandResult read = Pc(reader);
    EXPECT_EQ(read.status, 0) << read.output;
    EXPECT_NE(read.output.find("is not repaired while the machine is busy"), std::string::npos)
        << read.output;
    EXPECT_EQ(HostFileText(statePath), damaged);
  }
  ASSERT_EQ(kill(launcher_, SIGKILL), 0);
  waitpid(launcher_, nullptr, 0);
  launcher_ = -1;
  ASSERT_TRUE(Within(std::chrono::seconds(10), [&] { return Gone(child_); }));
  const testing_support::CommandResult mended = Pc("clock");
  EXPECT_EQ(mended.status, 0) << mended.output;
  EXPECT_NE(
      mended.output.find(
          "is damaged (the file: not a machine state file); the machine's clocks start again"),
      std::string::npos)
      << mended.output;
  EXPECT_EQ(HostFileText(statePath).rfind("taktwerk-machine 2\n", 0), 0u)
      << HostFileText(statePath);
}

TEST_F(OneProgramAtATime, AKilledLauncherTakesItsChildAndLeavesNoHandoffBehind) {
  StartHangingRun();
  EXPECT_EQ(HandoffFiles(machine_.dir()), 0);  // the handoff to the child is in memory
  ASSERT_EQ(kill(launcher_, SIGKILL), 0);
  waitpid(launcher_, nullptr, 0);
  launcher_ = -1;
  EXPECT_TRUE(Within(std::chrono::seconds(10), [&] { return Gone(child_); }))
      << "the child program " << child_ << " outlived its launcher";
  // The machine is free at once.
  machine_.WriteFile("STANDIN.TXT", "7\r\n");
  const testing_support::CommandResult run = Pc("run --headless 'C:\\STANDIN.EXE'");
  EXPECT_EQ(run.status, 7) << run.output;
  EXPECT_EQ(HandoffFiles(machine_.dir()), 0);
}

// What a pipe leaves on C: while it runs: its file (eight hexadecimal digits, DOS's name) and
// the file's claim.
std::vector<std::string> PipeFiles(const std::string& driveC) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(driveC)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".~tw:", 0) == 0 ||
        (name.size() == 8 && name.find_first_not_of("0123456789ABCDEF") == std::string::npos))
      found.push_back(name);
  }
  return found;
}

// Killed while its interpreter waits in a pipe: a pc that may go its own way clears up first,
// one that cannot (SIGKILL) leaves it to the next start.
TEST_F(OneProgramAtATime, AKilledRunLeavesNoPipeFile) {
  machine_.WriteFile("PIPE.BAT", "ECHO eins | C:\\STANDIN.EXE\r\n");
  for (const int signal : {SIGTERM, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    fs::remove(machine_.HostPath("STANDIN.PID"));
    StartHangingRun("C:\\PIPE.BAT");
    ASSERT_EQ(PipeFiles(machine_.HostPath("")).size(), 2u);
    ASSERT_EQ(kill(launcher_, signal), 0);
    int status = 0;
    waitpid(launcher_, &status, 0);
    launcher_ = -1;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    if (signal == SIGKILL) {
      const testing_support::CommandResult next = Pc("clock set \"1996-05-10 14:05:00\"");
      EXPECT_EQ(next.status, 0) << next.output;
    }
    EXPECT_EQ(PipeFiles(machine_.HostPath("")), std::vector<std::string>());
    EXPECT_TRUE(Within(std::chrono::seconds(10), [&] { return Gone(child_); }));
  }
}

}  // namespace
