// The interpreter on the terminal front, driven inside tmux (skipped where tmux is missing).
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "platform/launcher.h"
#include "tests/support/screen_text.h"
#include "tests/support/shell.h"
#include "tests/support/test_machine.h"
#include "tests/support/tmux_pane.h"

namespace {

using testing_support::Golden;
using testing_support::TestMachine;
using testing_support::TmuxPane;

class TerminalShell : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
  // COMMAND.COM from its build folder as drive Z:.
  std::unique_ptr<TmuxPane> Start(const std::string& params) {
    auto pane = std::make_unique<TmuxPane>(testing_support::PcCommand(machine_) +
                                           " --mount 'Z=" + testing_support::BuildDir() +
                                           "/shell' run 'Z:\\COMMAND.COM' " + params);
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

// The usual window of a terminal emulator: 24 rows show the PC's first 24 with a mark toward
// the 25th, until the prompt reaches the last row; then rows 2 to 25 show, the mark at the top.
// The keypad's Enter ends a line as Enter does.
TEST_F(TerminalShell, At80x24ThePromptRunsTypedCommandsAndStaysInView) {
  TmuxPane pane(testing_support::PcCommand(machine_) + " boot", 80, 24);
  ASSERT_TRUE(pane.WaitFor("C:\\>")) << pane.Screen();
  EXPECT_TRUE(pane.WaitFor("▼\n")) << pane.Screen();
  pane.Send("-l \"ECHO hallo\"");
  pane.Send("KPEnter");
  ASSERT_TRUE(pane.WaitFor("hallo\n")) << pane.Screen();
  for (int line = 1; line <= 12; ++line) {
    pane.Send("-l \"ECHO Zeile " + std::to_string(line) + "\"");
    pane.Send("Enter");
    ASSERT_TRUE(pane.WaitFor("\nZeile " + std::to_string(line) + "\n")) << pane.Screen();
  }
  // The prompt on the PC's row 25 is the terminal's last row.
  ASSERT_TRUE(pane.WaitUntil([&] {
    const std::string screen = pane.Screen();
    return screen.size() > 5 && screen.compare(screen.size() - 5, 5, "C:\\>\n") == 0;
  })) << pane.Screen();
  const std::string screen = pane.Screen();
  EXPECT_NE(screen.substr(0, screen.find('\n')).find("▲"), std::string::npos) << screen;
  pane.Send("-l EXIT");
  pane.Send("Enter");
  EXPECT_TRUE(pane.WaitFor("exit 0")) << pane.Screen();
}

// The Linux console sends F1 to F5 as ESC [ [ A to E: F3 gives the rest of the last line.
TEST_F(TerminalShell, OnTheLinuxConsoleF3RepeatsTheLastLine) {
  TmuxPane pane("TERM=linux " + testing_support::PcCommand(machine_) + " boot");
  ASSERT_TRUE(pane.WaitFor("C:\\>")) << pane.Screen();
  pane.Send("-l \"ECHO noch einmal\"");
  pane.Send("Enter");
  ASSERT_TRUE(pane.WaitFor("noch einmal\n\nC:\\>")) << pane.Screen();
  pane.Send(TmuxPane::BytesAsKeys("\x1b[[C"));
  ASSERT_TRUE(pane.WaitFor("noch einmal\n\nC:\\>ECHO noch einmal")) << pane.Screen();
  pane.Send("Enter");
  ASSERT_TRUE(pane.WaitFor("C:\\>ECHO noch einmal\nnoch einmal\n")) << pane.Screen();
  pane.Send("-l EXIT");
  pane.Send("Enter");
  EXPECT_TRUE(pane.WaitFor("exit 0")) << pane.Screen();
}

TEST_F(TerminalShell, CtrlCInALoopingAutoexecAsksAndJLeadsToThePrompt) {
  machine_.WriteFile("AUTOEXEC.BAT", "@ECHO OFF\r\nECHO Schleife\r\n:A\r\nGOTO A\r\n");
  TmuxPane pane(testing_support::PcCommand(machine_) + " boot");
  ASSERT_TRUE(pane.WaitFor("Schleife")) << pane.Screen();
  pane.Keys("-l DIR");  // typed ahead while it loops: Ctrl-C stands for Ctrl-Break all the same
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

TEST_F(TerminalShell, TheStartMenuCountsDownUntilAKeyAndStartsTheChosenBlock) {
  machine_.WriteFile("CONFIG.SYS",
                     "[MENU]\r\nMENUITEM=WIN, Windows 3.11\r\nMENUITEM=DOS, Nur DOS\r\n"
                     "MENUDEFAULT=WIN,30\r\nMENUCOLOR=14,1\r\n[WIN]\r\n[DOS]\r\n");
  machine_.WriteFile("AUTOEXEC.BAT",
                     "@ECHO OFF\r\nGOTO %CONFIG%\r\n:WIN\r\nECHO Windows\r\nGOTO ENDE\r\n"
                     ":DOS\r\nECHO Nur DOS gestartet\r\n:ENDE\r\n");
  TmuxPane pane(testing_support::PcCommand(machine_) + " boot --no-prompt");
  ASSERT_TRUE(pane.WaitFor("Verbleibende Zeit: ", 15)) << pane.Screen();
  pane.Keys("Down");
  const std::string menu = Golden(R"(
|
    MS-DOS 6.22 Startmenü|
    ═════════════════════|
|
    1. Windows 3.11|
    2. Nur DOS|
|
    Treffen Sie eine Auswahl: 2|
|
|
|
|
|
|
|
|
|
|
|
|
|
|
|
|
F5=Startdateien umgehen  F8=Jede Zeile bestätigen [N]|
)");
  EXPECT_TRUE(pane.WaitUntil([&] { return pane.Screen() == menu; })) << pane.Screen();
  // The menu in MENUCOLOR's yellow on blue (PC blue is ANSI 4: SGR 44); the chosen item stands
  // out: a change of colour right before it, none before the other.
  const std::string coloured = pane.Screen(true);
  EXPECT_NE(coloured.find("44m"), std::string::npos) << coloured;
  const size_t chosen = coloured.find("2. Nur DOS");
  const size_t other = coloured.find("1. Windows");
  ASSERT_TRUE(chosen != std::string::npos && other != std::string::npos) << coloured;
  EXPECT_EQ(coloured[chosen - 1], 'm') << coloured;
  EXPECT_EQ(coloured[other - 1], ' ') << coloured;
  pane.Keys("Enter");
  EXPECT_TRUE(pane.WaitFor("Nur DOS gestartet")) << pane.Screen();
  EXPECT_TRUE(pane.WaitFor("exit 0")) << pane.Screen();
}

}  // namespace
