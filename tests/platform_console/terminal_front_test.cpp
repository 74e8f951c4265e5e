// The terminal front, driven through `pc run` in a tmux pane (skipped where tmux is missing).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/launcher.h"
#include "tests/support/screen_text.h"
#include "tests/support/shell.h"
#include "tests/support/test_machine.h"
#include "tests/support/tmux_pane.h"

namespace {

using testing_support::HaveTmux;
using testing_support::ShellQuoted;
using testing_support::TmuxPane;

// ECHOKEYS.EXE through `pc run` in a pane of the given size, with more options of run.
class EchoKeysInTmux : public TmuxPane {
 public:
  EchoKeysInTmux(const testing_support::TestMachine& machine, int columns, int rows,
                 const std::string& runOptions = "")
      : TmuxPane(testing_support::PcCommand(machine) + " --mount D=" + ShellQuoted(ECHO_DRIVE_DIR) +
                     " run " + runOptions + " 'D:\\ECHOKEYS.EXE'",
                 columns, rows) {}
};

// A de_DE.ISO-8859-1 locale of the test's own (for LOCPATH) in `dir`, made from the locales
// package's sources; false where they are missing.
bool MakeLatin1Locale(const std::string& dir) {
  const std::string locale = dir + "/de_DE.ISO-8859-1";
  testing_support::RunCommand(
      "localedef -i de_DE -f ISO-8859-1 " + ShellQuoted(locale) + " >/dev/null 2>&1", false);
  return std::filesystem::exists(locale + "/LC_CTYPE");
}

// Whether the bytes hold any UTF-8 character beyond ASCII.
bool HoldsUtf8(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<uint8_t>(bytes[i]);
    const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xF4 ? 3 : 0;
    if (length == 0 || i + length > bytes.size()) continue;
    bool continued = true;
    for (size_t k = 1; k < length; ++k)
      continued = continued && (static_cast<uint8_t>(bytes[i + k]) & 0xC0) == 0x80;
    if (continued) return true;
  }
  return false;
}

class TerminalFrontTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
  testing_support::TestMachine machine_;
};

TEST_F(TerminalFrontTest, ShowsGlyphsAndColoursAndTurnsKeysIntoBiosCodes) {
  EchoKeysInTmux pane(machine_, 80, 25);
  ASSERT_TRUE(pane.WaitFor("╔══╗ ↑↓ äöüß")) << pane.Screen();
  EXPECT_EQ(pane.Modes(), "111\n");
  // Yellow on blue: PC blue (1) is ANSI colour 4, so the background is SGR 44.
  const std::string coloured = pane.Screen(true);
  EXPECT_NE(coloured.find("44m"), std::string::npos) << coloured;
  EXPECT_EQ(coloured.find("41m"), std::string::npos) << coloured;

  struct Case {
    const char* keys;  // tmux send-keys arguments
    const char* shown;
  };
  const Case cases[] = {
      {"Up", "ext 72"},    {"Down", "ext 80"},  {"Left", "ext 75"},  {"Right", "ext 77"},
      {"Home", "ext 71"},  {"End", "ext 79"},   {"PPage", "ext 73"}, {"NPage", "ext 81"},
      {"DC", "ext 83"},    {"BSpace", "key 8"}, {"Enter", "key 13"}, {"Tab", "key 9"},
      {"-l ä", "key 132"}, {"-l ß", "key 225"}, {"-l A", "key 65"},  {"Escape", "key 27"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // A different line first, so each row below is fresh.
    ASSERT_TRUE(pane.SendUntil("-l x", "key 120")) << pane.Screen();
    EXPECT_TRUE(pane.SendUntil(c.keys, c.shown)) << pane.Screen();
  }
  EXPECT_TRUE(pane.SendUntil("q", "exit 5")) << pane.Screen();
  EXPECT_EQ(pane.Modes(), "000\n");  // the terminal is given back as it was
}

TEST_F(TerminalFrontTest, MouseMotionMovesTheDriverByEightPointsACell) {
  EchoKeysInTmux pane(machine_, 80, 25);
  ASSERT_TRUE(pane.WaitFor("╔══╗")) << pane.Screen();
  pane.Send(TmuxPane::BytesAsKeys("\x1b[<35;10;5M"));
  pane.Bytes("\x1b[<35;12;4M");
  EXPECT_TRUE(pane.WaitFor("at 336,88")) << pane.Screen();
  pane.Send(TmuxPane::BytesAsKeys("\x1b[<0;12;4M"));
  EXPECT_TRUE(pane.WaitFor("click")) << pane.Screen();
  EXPECT_TRUE(pane.SendUntil("q", "exit 5")) << pane.Screen();
}

TEST_F(TerminalFrontTest, AChildProgramTakesTheTerminalAndGivesItBack) {
  EchoKeysInTmux pane(machine_, 80, 25);
  ASSERT_TRUE(pane.WaitFor("╔══╗")) << pane.Screen();
  pane.Send("c");
  ASSERT_TRUE(pane.WaitFor("I am the child")) << pane.Screen();
  EXPECT_TRUE(pane.SendUntil("Up", "ext 72")) << pane.Screen();
  pane.Send("q");
  // The parent shows the screen the child left, with its own line on top.
  ASSERT_TRUE(pane.WaitFor("child ran: 0, ended 5")) << pane.Screen();
  EXPECT_NE(pane.Screen().find("I am the child"), std::string::npos) << pane.Screen();
  EXPECT_TRUE(pane.SendUntil("Down", "ext 80")) << pane.Screen();
  EXPECT_TRUE(pane.SendUntil("q", "exit 5")) << pane.Screen();
}

TEST_F(TerminalFrontTest, TheLastScreenOfTheRunStaysInTheNormalScreenWithItsColours) {
  EchoKeysInTmux pane(machine_, 80, 27);  // room for the 25 rows and the status line
  ASSERT_TRUE(pane.WaitFor("╔══╗")) << pane.Screen();
  pane.Send("c");
  ASSERT_TRUE(pane.WaitFor("I am the child")) << pane.Screen();
  pane.Send("q");
  ASSERT_TRUE(pane.WaitFor("child ran: 0, ended 5")) << pane.Screen();
  ASSERT_TRUE(pane.SendUntil("q", "exit 5")) << pane.Screen();
  EXPECT_EQ(pane.Modes(), "000\n");  // out of the alternate screen
  const std::string screen = pane.Screen();
  EXPECT_EQ(screen.rfind("╔══╗ ↑↓ äöüß\n", 0), 0u) << screen;  // the PC's first row on top
  EXPECT_NE(screen.find("\nI am the child\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\nchild ran: 0, ended 5\n"), std::string::npos) << screen;
  const std::string coloured = pane.Screen(true);
  EXPECT_NE(coloured.find("44m"), std::string::npos) << coloured;  // still blue
}

TEST_F(TerminalFrontTest, CtrlCEndsTheProgramAsCtrlBreak) {
  EchoKeysInTmux pane(machine_, 80, 25);
  ASSERT_TRUE(pane.WaitFor("╔══╗")) << pane.Screen();
  pane.Send("C-c");
  EXPECT_TRUE(pane.WaitFor("exit " + std::to_string(platform::kExitCtrlBreak))) << pane.Screen();
}

// Ctrl-Break empties the type-ahead buffer: what was typed before it, and still waits, is gone
// with the program it ends, not left for its parent.
TEST_F(TerminalFrontTest, CtrlCTakesTheKeysTypedAheadWithTheProgram) {
  EchoKeysInTmux pane(machine_, 80, 25);
  ASSERT_TRUE(pane.WaitFor("╔══╗")) << pane.Screen();
  pane.Send("c");
  ASSERT_TRUE(pane.WaitFor("I am the child")) << pane.Screen();
  ASSERT_TRUE(pane.Settle());
  pane.Bytes("xyz\x03");
  ASSERT_TRUE(pane.WaitFor("child ran: 0, ended 256")) << pane.Screen();  // high byte 1: Ctrl-Break
  ASSERT_TRUE(pane.Settle());
  EXPECT_TRUE(pane.Shows("child ran: 0, ended 256")) << pane.Screen();  // no key after it
  EXPECT_TRUE(pane.SendUntil("q", "exit 5")) << pane.Screen();
}

// A window made smaller than 80x24 during a run gets a message; what is typed meanwhile still
// reaches the program, and the screen comes back whole.
TEST_F(TerminalFrontTest, ATerminalMadeTooSmallGetsAMessageUntilItIsLargeEnough) {
  EchoKeysInTmux pane(machine_, 80, 25);
  ASSERT_TRUE(pane.WaitFor("╔══╗ ↑↓ äöüß")) << pane.Screen();
  pane.Command("resize-window -t t -x 60 -y 20");
  ASSERT_TRUE(pane.WaitFor("needs 80x24")) << pane.Screen();
  EXPECT_TRUE(pane.Shows("this terminal has 60x20.")) << pane.Screen();
  EXPECT_TRUE(pane.Shows("Please enlarge the window.")) << pane.Screen();
  pane.Keys("-l x");  // typed blind
  pane.Command("resize-window -t t -x 80 -y 25");
  EXPECT_TRUE(pane.WaitFor("╔══╗ ↑↓ äöüß")) << pane.Screen();
  EXPECT_TRUE(pane.WaitFor("key 120")) << pane.Screen();
  EXPECT_TRUE(pane.SendUntil("q", "exit 5")) << pane.Screen();
}

// 24 rows: the PC's first 24 and a mark toward the 25th, which is empty here.
TEST_F(TerminalFrontTest, A24RowTerminalShowsTheRowsInUseAndTakesEveryKey) {
  EchoKeysInTmux pane(machine_, 80, 24);
  ASSERT_TRUE(pane.WaitFor("╔══╗ ↑↓ äöüß")) << pane.Screen();
  EXPECT_EQ(pane.Screen().rfind("╔══╗ ↑↓ äöüß", 0), 0u) << pane.Screen();
  EXPECT_TRUE(pane.WaitFor("▼\n")) << pane.Screen();
  EXPECT_TRUE(pane.SendUntil("Escape", "key 27")) << pane.Screen();
  EXPECT_TRUE(pane.SendUntil("Up", "ext 72")) << pane.Screen();
  EXPECT_TRUE(pane.SendUntil("q", "exit 5")) << pane.Screen();
}

// What the terminal is sent, recorded from the pane (tmux itself reads it as UTF-8): the PC's
// text in Latin-1, its box lines in the line-drawing set, nothing in UTF-8; and a typed Latin-1
// umlaut is the PC's.
TEST_F(TerminalFrontTest, ALatin1LocaleGetsLatin1AndLineDrawingAndTypesItsUmlauts) {
  const std::string locales = machine_.dir() + "/locales";
  std::filesystem::create_directory(locales);
  if (!MakeLatin1Locale(locales))
    GTEST_SKIP() << "no de_DE.ISO-8859-1 locale can be made here (localedef, package locales)";
  const std::string sent = machine_.dir() + "/sent";
  // The run waits for a line, so that the recording begins before it.
  TmuxPane pane("read go; LOCPATH=" + ShellQuoted(locales) + " LC_ALL=de_DE.ISO-8859-1 " +
                testing_support::PcCommand(machine_) + " --mount D=" + ShellQuoted(ECHO_DRIVE_DIR) +
                " run 'D:\\ECHOKEYS.EXE'");
  pane.Command("pipe-pane -o -t t " + ShellQuoted("cat >>" + ShellQuoted(sent)));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitUntil([&] {
    return testing_support::HostFileText(sent).find("\xE4\xF6\xFC\xDF") != std::string::npos;
  })) << testing_support::HostFileText(sent);
  ASSERT_TRUE(pane.Settle());
  pane.Bytes("\xE4");
  EXPECT_TRUE(pane.WaitFor("key 132")) << pane.Screen();
  ASSERT_TRUE(pane.SendUntil("q", "exit 5")) << pane.Screen();
  const std::string bytes = testing_support::HostFileText(sent);
  EXPECT_NE(bytes.find("\x1b(0lqqk\x1b(B ^v \xE4"), std::string::npos) << bytes;
  EXPECT_FALSE(HoldsUtf8(bytes)) << bytes;
}

// A key script played into a terminal run: its keys come as typed, its <Until> waits for the
// true time in real time, and keys typed meanwhile come through. The terminal front lives on the
// host's real clock, so the time waited for is read from it: two or three seconds ahead, which
// <Until>'s rule carries over midnight too.
TEST_F(TerminalFrontTest, AKeyScriptPlaysIntoTheRunAndItsUntilWaitsForTheTrueTime) {
  const testing_support::CommandResult now =
      testing_support::RunCommand(testing_support::PcCommand(machine_) + " clock true", false);
  ASSERT_EQ(now.status, 0);
  const long long trueSeconds = testing_support::UtcSeconds(now.output.substr(0, 19));
  const int64_t untilMs = ((trueSeconds + 3) % 86400) * 1000;
  char until[16];
  std::snprintf(until, sizeof until, "%02d:%02d:%02d", static_cast<int>(untilMs / 3600000),
                static_cast<int>(untilMs / 60000 % 60), static_cast<int>(untilMs / 1000 % 60));
  const auto start = std::chrono::steady_clock::now();
  EchoKeysInTmux pane(
      machine_, 80, 25,
      "--terminal --type " + ShellQuoted(std::string("<F12><Until ") + until + ">q"));
  ASSERT_TRUE(pane.WaitFor("ext 134")) << pane.Screen();
  pane.Keys("-l x");
  EXPECT_TRUE(pane.WaitFor("key 120")) << pane.Screen();
  EXPECT_FALSE(pane.Shows("exit")) << pane.Screen();
  ASSERT_TRUE(pane.WaitFor("exit 5")) << pane.Screen();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(1500));  // it began less than 3 s before the time
}

}  // namespace
