// The terminal front, driven through `pc run` in a tmux pane (skipped where tmux is missing).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "tests/support/test_machine.h"

namespace {

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char chunk[4096];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, got);
  pclose(pipe);
  return out;
}

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// One tmux server of its own, running ECHOKEYS.EXE through `pc run` in a pane of the given size.
class EchoKeysInTmux {
 public:
  EchoKeysInTmux(const testing_support::TestMachine& machine, int columns, int rows)
      : tmux_("tmux -u -L taktwerk-test-" + std::to_string(getpid()) + " ") {
    const std::string script = machine.dir() + "/run.sh";
    std::ofstream(script) << "export LANG=C.UTF-8 LC_ALL=C.UTF-8\n"
                          << "'" << testing_support::BuildDir() << "/pc' --machine '"
                          << machine.dir() << "' --mount D='" << ECHO_DRIVE_DIR
                          << "' run 'D:\\ECHOKEYS.EXE'\n"
                          << "echo \"exit $?\"\n"
                          << "sleep 600\n";
    Output(tmux_ + "-f /dev/null new-session -d -s t -x " + std::to_string(columns) + " -y " +
           std::to_string(rows) + " 'sh " + script + "'");
  }
  ~EchoKeysInTmux() { Output(tmux_ + "kill-server 2>/dev/null"); }

  std::string Screen(bool withColours = false) {
    return Output(tmux_ + "capture-pane -p " + (withColours ? "-e " : "") + "-t t");
  }
  void Keys(const std::string& keys) { Output(tmux_ + "send-keys -t t " + keys); }
  // Raw bytes, as a terminal would send them (a mouse report, say).
  void Bytes(const std::string& bytes) {
    std::string hex;
    char digits[4];
    for (const char ch : bytes) {
      std::snprintf(digits, sizeof digits, "%02x ", static_cast<unsigned char>(ch));
      hex += digits;
    }
    Keys("-H " + hex);
  }
  void Command(const std::string& command) { Output(tmux_ + command); }
  // The pane's modes: any-motion mouse reports, SGR mouse reports, alternate screen.
  std::string Modes() {
    return Output(tmux_ + "display-message -p -t t '#{mouse_any_flag}#{mouse_sgr_flag}#{alternate_on}'");
  }

  // Waits (polling the pane, up to 10 s) until the pane shows `text`.
  bool WaitFor(const std::string& text) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  std::string tmux_;
};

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
      {"Up", "ext 72"},     {"Down", "ext 80"},   {"Left", "ext 75"},  {"Right", "ext 77"},
      {"Home", "ext 71"},   {"End", "ext 79"},    {"PPage", "ext 73"}, {"NPage", "ext 81"},
      {"DC", "ext 83"},     {"BSpace", "key 8"},  {"Enter", "key 13"}, {"Tab", "key 9"},
      {"-l ä", "key 132"},  {"-l ß", "key 225"},  {"-l A", "key 65"},  {"Escape", "key 27"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    pane.Keys("-l x");  // a different line first, so each row below is fresh
    ASSERT_TRUE(pane.WaitFor("key 120")) << pane.Screen();
    pane.Keys(c.keys);
    EXPECT_TRUE(pane.WaitFor(c.shown)) << pane.Screen();
  }
  pane.Keys("q");
  EXPECT_TRUE(pane.WaitFor("exit 5")) << pane.Screen();
  EXPECT_EQ(pane.Modes(), "000\n");  // the terminal is given back as it was
}

TEST_F(TerminalFrontTest, MouseMotionMovesTheDriverByEightPointsACell) {
  EchoKeysInTmux pane(machine_, 80, 25);
  ASSERT_TRUE(pane.WaitFor("╔══╗")) << pane.Screen();
  pane.Bytes("\x1b[<35;10;5M");
  pane.Bytes("\x1b[<35;12;4M");
  EXPECT_TRUE(pane.WaitFor("at 336,88")) << pane.Screen();
  pane.Bytes("\x1b[<0;12;4M");
  EXPECT_TRUE(pane.WaitFor("click")) << pane.Screen();
  pane.Keys("q");
  EXPECT_TRUE(pane.WaitFor("exit 5")) << pane.Screen();
}

TEST_F(TerminalFrontTest, AChildProgramTakesTheTerminalAndGivesItBack) {
  EchoKeysInTmux pane(machine_, 80, 25);
  ASSERT_TRUE(pane.WaitFor("╔══╗")) << pane.Screen();
  pane.Keys("c");
  ASSERT_TRUE(pane.WaitFor("I am the child")) << pane.Screen();
  pane.Keys("Up");
  EXPECT_TRUE(pane.WaitFor("ext 72")) << pane.Screen();
  pane.Keys("q");
  // The parent shows the screen the child left, with its own line on top.
  ASSERT_TRUE(pane.WaitFor("child ran: 0, ended 5")) << pane.Screen();
  EXPECT_NE(pane.Screen().find("I am the child"), std::string::npos) << pane.Screen();
  pane.Keys("Down");
  EXPECT_TRUE(pane.WaitFor("ext 80")) << pane.Screen();
  pane.Keys("q");
  EXPECT_TRUE(pane.WaitFor("exit 5")) << pane.Screen();
}

TEST_F(TerminalFrontTest, CtrlCEndsTheProgramAsCtrlBreak) {
  EchoKeysInTmux pane(machine_, 80, 25);
  ASSERT_TRUE(pane.WaitFor("╔══╗")) << pane.Screen();
  pane.Keys("C-c");
  EXPECT_TRUE(pane.WaitFor("exit 130")) << pane.Screen();
}

TEST_F(TerminalFrontTest, ASmallTerminalGetsAMessageUntilItIsLargeEnough) {
  EchoKeysInTmux pane(machine_, 60, 20);
  ASSERT_TRUE(pane.WaitFor("needs 80x25")) << pane.Screen();
  pane.Command("resize-window -t t -x 80 -y 25");
  EXPECT_TRUE(pane.WaitFor("╔══╗ ↑↓ äöüß")) << pane.Screen();
  pane.Keys("q");
  EXPECT_TRUE(pane.WaitFor("exit 5")) << pane.Screen();
}

}  // namespace
