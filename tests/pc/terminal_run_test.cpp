// `pc run` on the terminal front, driven inside tmux (skipped where tmux is missing).

#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/launcher.h"
#include "tests/support/shell.h"
#include "tests/support/test_machine.h"
#include "tests/support/tmux_pane.h"

namespace {

using testing_support::HostFileText;
using testing_support::TestMachine;
using testing_support::TmuxPane;
namespace fs = std::filesystem;

class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    fs::copy_file(testing_support::BuildDir() + "/test-programs/STANDIN.EXE",
                  machine_.HostPath("STANDIN.EXE"));
    machine_.WriteFile("STANDIN.TXT", "4 key");
    pane_ =
        std::make_unique<TmuxPane>(testing_support::PcCommand(machine_) + " run 'C:\\STANDIN.EXE'");
    ASSERT_TRUE(pane_->WaitFor("STANDIN")) << pane_->Screen();
  }

  TestMachine machine_;
  std::unique_ptr<TmuxPane> pane_;
};

TEST_F(TerminalRun, AKeyEndsTheProgramWithItsExitCode) {
  EXPECT_TRUE(pane_->SendUntil("x", "exit 4")) << pane_->Screen();
}

TEST_F(TerminalRun, WhatTheProgramShowedLastCanStillBeReadAfterItEnded) {
  ASSERT_TRUE(pane_->SendUntil("x", "exit 4")) << pane_->Screen();
  EXPECT_EQ(pane_->Modes(), "000\n");
  EXPECT_EQ(pane_->Screen().rfind("STANDIN\nexit 4\n", 0), 0u) << pane_->Screen();
}

TEST_F(TerminalRun, WithoutAnAlternateScreenTheShellGoesOnBelowTheLastScreen) {
  pane_.reset();
  pane_ = std::make_unique<TmuxPane>("TERM=linux " + testing_support::PcCommand(machine_) +
                                     " run 'C:\\STANDIN.EXE'");
  ASSERT_TRUE(pane_->WaitFor("STANDIN")) << pane_->Screen();
  ASSERT_TRUE(pane_->SendUntil("x", "exit 4")) << pane_->Screen();
  EXPECT_EQ(pane_->Screen().rfind("STANDIN\nexit 4\n", 0), 0u) << pane_->Screen();
}

// Its output piped elsewhere (`pc run ... | tee log`), the PC shows on the terminal of its keys.
TEST_F(TerminalRun, WithItsOutputPipedThePcShowsOnTheTerminalOfItsKeys) {
  pane_.reset();
  pane_ = std::make_unique<TmuxPane>(testing_support::PcCommand(machine_) +
                                     " run 'C:\\STANDIN.EXE' | cat >/dev/null");
  ASSERT_TRUE(pane_->WaitFor("STANDIN")) << pane_->Screen();
  EXPECT_TRUE(pane_->SendUntil("x", "exit 0")) << pane_->Screen();  // cat's status
}

TEST_F(TerminalRun, AProgramThatDiesStillLeavesTheTerminalUsable) {
  pane_.reset();
  machine_.WriteFile("STANDIN.TXT", "0 key crash");
  pane_ = std::make_unique<TmuxPane>(
      testing_support::PcCommand(machine_) +
      " run 'C:\\STANDIN.EXE' 2>/dev/null; stty -a | tr ' ' '\\n' | grep -x -E -e '-?icanon' -e '-?echo'");
  ASSERT_TRUE(pane_->WaitFor("STANDIN")) << pane_->Screen();
  EXPECT_EQ(pane_->Modes(), "111\n");
  pane_->Send("x");
  ASSERT_TRUE(pane_->WaitFor("exit 0")) << pane_->Screen();  // the status of the last command
  EXPECT_EQ(pane_->Modes(), "000\n");  // no mouse reports, no alternate screen
  EXPECT_TRUE(pane_->Shows("icanon\necho")) << pane_->Screen();
}

// The parent of a process, from /proc: the `pc` that launched a program.
pid_t ParentOf(pid_t pid) {
  const std::string stat = HostFileText("/proc/" + std::to_string(pid) + "/stat");
  const size_t end = stat.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(stat.substr(end + 2));
  char state = 0;
  pid_t parent = -1;
  fields >> state >> parent;
  return parent;
}

TEST_F(TerminalRun, AKilledPcGivesTheTerminalBack) {
  const struct {
    const char* name;
    int signal;
  } kills[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};
  for (const auto& c : kills) {
    SCOPED_TRACE(c.name);
    pane_.reset();
    const std::string pidFile = machine_.HostPath("STANDIN.PID");
    fs::remove(pidFile);
    machine_.WriteFile("STANDIN.TXT", "0 hang");
    pane_ = std::make_unique<TmuxPane>(
        testing_support::PcCommand(machine_) +
        " run 'C:\\STANDIN.EXE' 2>/dev/null;"
        " stty -a | tr ' ' '\\n' | grep -x -E -e '-?icanon' -e '-?echo'; read line; echo \"got $line\"");
    ASSERT_TRUE(pane_->WaitUntil([&] {
      return fs::exists(pidFile) && !HostFileText(pidFile).empty();
    })) << pane_->Screen();
    const pid_t child = static_cast<pid_t>(std::stol(HostFileText(pidFile)));
    const pid_t pc = ParentOf(child);
    ASSERT_GT(pc, 1);
    ASSERT_TRUE(pane_->WaitUntil([&] { return pane_->Modes() == "111\n"; })) << pane_->Modes();
    ASSERT_EQ(kill(pc, c.signal), 0);
    ASSERT_TRUE(pane_->WaitFor("icanon\necho")) << pane_->Screen();
    EXPECT_EQ(pane_->Modes(), "000\n");  // no mouse reports, no alternate screen
    EXPECT_EQ(kill(child, 0), -1) << "the program outlived its pc";
    pane_->Keys("-l typed");
    pane_->Keys("Enter");
    EXPECT_TRUE(pane_->WaitFor("typed\ngot typed")) << pane_->Screen();  // echoed, then read
  }
}

// A start it refuses passes no time and costs no start-up loss: the user tries again elsewhere.
TEST_F(TerminalRun, ATerminalThatCannotShowThePcIsNamedWithWhatItLacks) {
  pane_.reset();  // the fixture's run holds the machine
  const std::string pc = testing_support::PcCommand(machine_);
  ASSERT_EQ(testing_support::RunCommand(pc + " clock loss 5").status, 0);
  const struct {
    const char* term;
    int columns, rows;
    const char* message;
  } terminals[] = {
      {"dumb", 80, 25, "cannot place the cursor (TERM=dumb)"},
      {"xterm-256color", 70, 20, "this terminal has 70x20 cells; the PC needs 80x24"},
      {"xterm-256color", 79, 30, "this terminal has 79x30 cells; the PC needs 80x24"},
  };
  for (const auto& t : terminals) {
    for (const char* command :
         {" run --clock '2001-02-03 04:05:06' 'C:\\STANDIN.EXE'", " boot --after 3d"}) {
      SCOPED_TRACE(std::string(t.term) + " " + std::to_string(t.columns) + "x" +
                   std::to_string(t.rows) + command);
      pane_.reset();
      pane_ = std::make_unique<TmuxPane>(std::string("TERM=") + t.term + " " + pc + command,
                                         t.columns, t.rows);
      ASSERT_TRUE(pane_->WaitFor("exit 1")) << pane_->Screen();
      EXPECT_TRUE(pane_->Shows(t.message)) << pane_->Screen();
      EXPECT_EQ(testing_support::RunCommand(pc + " clock deviation").output, "+0.00\n");
    }
  }
}

// A TERM that terminfo does not know here (kitty's, alacritty's ... over ssh) is taken for an
// xterm, said once for the whole start.
TEST_F(TerminalRun, AnUnknownTermIsTakenForAnXtermAndSaidSoOnce) {
  pane_.reset();
  const std::string said = machine_.HostPath("SAID.TXT");
  pane_ = std::make_unique<TmuxPane>("TERM=taktwerk-no-such-term " +
                                     testing_support::PcCommand(machine_) + " boot 2>" +
                                     testing_support::ShellQuoted(said));
  ASSERT_TRUE(pane_->WaitFor("C:\\>")) << pane_->Screen();
  EXPECT_EQ(pane_->Modes(), "111\n");  // mouse reports and the alternate screen, as an xterm's
  pane_->Send("-l EXIT");
  pane_->Send("Enter");
  ASSERT_TRUE(pane_->WaitFor("exit 0")) << pane_->Screen();
  EXPECT_EQ(HostFileText(said),
            "pc: this terminal's type is not known here (TERM=taktwerk-no-such-term), no terminfo "
            "entry: the PC takes it for an xterm\n");
}

TEST_F(TerminalRun, CtrlCIsACtrlBreakThatEndsTheRunWith130) {
  pane_->Send("C-c");
  EXPECT_TRUE(pane_->WaitFor("exit " + std::to_string(platform::kExitCtrlBreak)))
      << pane_->Screen();
}

}  // namespace
