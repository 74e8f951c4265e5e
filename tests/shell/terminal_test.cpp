// The interpreter on the terminal front, driven inside tmux (skipped where tmux is missing).
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "platform/launcher.h"
#include "tests/support/shell.h"
#include "tests/support/test_machine.h"
#include "tests/support/tmux_pane.h"

namespace {

using testing_support::TestMachine;
using testing_support::TmuxPane;

class TerminalShell : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
  // COMMAND.COM from its build folder as drive Z:.
  std::unique_ptr<TmuxPane> Start(const std::string& params) {
    auto pane = std::make_unique<TmuxPane>(testing_support::PcCommand(machine_) + " --mount 'Z=" +
                                           testing_support::BuildDir() + "/shell' run 'Z:\\COMMAND.COM' " + params);
    return pane;
  }
  TestMachine machine_;
};

TEST_F(TerminalShell, ThePromptRunsTypedCommandsUntilExit) {
  auto pane = Start("");
  ASSERT_TRUE(pane->WaitFor("C:\\>")) << pane->Screen();
  pane->Send("-l \"ECHO hallo\"");
  pane->Send("Enter");
  ASSERT_TRUE(pane->WaitFor("hallo\n")) << pane->Screen();
  pane->Send("-l EXIT");
  pane->Send("Enter");
  EXPECT_TRUE(pane->WaitFor("exit 0")) << pane->Screen();
}

TEST_F(TerminalShell, CtrlCInALoopingAutoexecAsksAndJLeadsToThePrompt) {
  machine_.WriteFile("AUTOEXEC.BAT", "@ECHO OFF\r\nECHO Schleife\r\n:A\r\nGOTO A\r\n");
  TmuxPane pane(testing_support::PcCommand(machine_) + " boot");
  ASSERT_TRUE(pane.WaitFor("Schleife")) << pane.Screen();
  pane.Keys("C-c");
  ASSERT_TRUE(pane.WaitFor("^C\nStapelverarbeitung abbrechen (J/N)?")) << pane.Screen();
  pane.Keys("j");
  ASSERT_TRUE(pane.WaitFor("(J/N)? j\n\nC:\\>")) << pane.Screen();
  pane.Send("-l EXIT");
  pane.Send("Enter");
  EXPECT_TRUE(pane.WaitFor("exit 0")) << pane.Screen();
}

TEST_F(TerminalShell, AProgramEndedByCtrlBreakAsksWhetherTheBatchEnds) {
  machine_.MakeDir("BIN");
  std::filesystem::copy_file(testing_support::BuildDir() + "/test-programs/STANDIN.EXE",
                             machine_.HostPath("BIN/STANDIN.EXE"));
  machine_.WriteFile("BIN/STANDIN.TXT", "0 key");
  machine_.WriteFile("T.BAT", "@ECHO OFF\r\nC:\\BIN\\STANDIN\r\nECHO weiter\r\n");
  auto pane = Start("/C C:\\\\T.BAT");
  ASSERT_TRUE(pane->WaitFor("STANDIN")) << pane->Screen();
  pane->Keys("C-c");
  ASSERT_TRUE(pane->WaitFor("STANDIN\n^C\nStapelverarbeitung abbrechen (J/N)?")) << pane->Screen();
  pane->Keys("n");
  EXPECT_TRUE(pane->WaitFor("(J/N)? n\nweiter")) << pane->Screen();
  EXPECT_TRUE(pane->WaitFor("exit 0")) << pane->Screen();
}

}  // namespace
