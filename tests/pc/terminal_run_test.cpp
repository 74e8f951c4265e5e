// `pc run` on the terminal front, driven inside tmux (skipped where tmux is missing).

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/launcher.h"
#include "tests/support/shell.h"
#include "tests/support/test_machine.h"
#include "tests/support/tmux_pane.h"

namespace {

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
    pane_ = std::make_unique<TmuxPane>(testing_support::PcCommand(machine_) + " run 'C:\\STANDIN.EXE'");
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

TEST_F(TerminalRun, AProgramThatDiesStillLeavesTheTerminalUsable) {
  pane_.reset();
  machine_.WriteFile("STANDIN.TXT", "0 key crash");
  pane_ = std::make_unique<TmuxPane>(testing_support::PcCommand(machine_) +
                                     " run 'C:\\STANDIN.EXE' 2>/dev/null; stty -a | tr ' ' '\\n' | grep -x -E -e '-?icanon' -e '-?echo'");
  ASSERT_TRUE(pane_->WaitFor("STANDIN")) << pane_->Screen();
  EXPECT_EQ(pane_->Modes(), "111\n");
  pane_->Send("x");
  ASSERT_TRUE(pane_->WaitFor("exit 0")) << pane_->Screen();  // the status of the last command
  EXPECT_EQ(pane_->Modes(), "000\n");  // no mouse reports, no alternate screen
  EXPECT_TRUE(pane_->Shows("icanon\necho")) << pane_->Screen();
}

TEST_F(TerminalRun, CtrlCIsACtrlBreakThatEndsTheRunWith130) {
  pane_->Send("C-c");
  EXPECT_TRUE(pane_->WaitFor("exit " + std::to_string(platform::kExitCtrlBreak))) << pane_->Screen();
}

}  // namespace
