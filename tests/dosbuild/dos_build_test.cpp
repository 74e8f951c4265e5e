// The DOS build's programs themselves: the corrector, the calculator and the installer run on a
// PC without a maths coprocessor, so their code holds no x87 instruction; the demo is built for
// the coprocessor and checks for it at its start. And the run-time's Ctrl-Break and
// critical-error handlers, seen from the inside (tests/dosbuild/handlers).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/dosbuild/runs.h"
#include "tests/support/shell.h"
#include "tests/support/test_machine.h"

namespace {

using testing_support::RunCommand;
using testing_support::ShellQuoted;

struct Listing {
  int instructions = 0;
  int x87 = 0;
  std::string firstX87;
};

// objdump's listing of the 16-bit code. Every x87 instruction, and no other of the 386, has a
// mnemonic that starts with 'f' (fld, fninit, fwait, ...).
Listing Disassembled(const std::string& elf) {
  const testing_support::CommandResult objdump =
      RunCommand("objdump -d -m i8086 --no-show-raw-insn " + ShellQuoted(elf), false);
  EXPECT_EQ(objdump.status, 0) << elf;
  Listing listing;
  std::istringstream lines(objdump.output);
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || line.find(':') > tab) continue;  // not an instruction
    ++listing.instructions;
    if (line.compare(tab + 1, 1, "f") == 0 && listing.x87++ == 0) listing.firstX87 = line;
  }
  return listing;
}

TEST(DosBuild, OnlyTheDemoNeedsACoprocessor) {
  if (dos_test::DosBuild().empty()) {
    GTEST_SKIP() << "DOS build not tested: " << dos_test::DosMissing();
  }
  struct Program {
    const char* name;
    bool needsCoprocessor;
  };
  for (const Program& program : {Program{"TAKTWERK", false}, Program{"JUSTAKT", false},
                                 Program{"INSTALLT", false}, Program{"DEMOTW", true}}) {
    SCOPED_TRACE(program.name);
    const std::string elf = dos_test::DosBuild() + "/elf/" + program.name + ".elf";
    ASSERT_TRUE(std::filesystem::exists(elf));
    const Listing listing = Disassembled(elf);
    EXPECT_GT(listing.instructions, 5000);  // the listing is the program's code
    if (program.needsCoprocessor) {
      EXPECT_GT(listing.x87, 0);
    } else {
      EXPECT_EQ(listing.x87, 0) << "the first: " << listing.firstX87;
    }
  }
}

// HANDLERS.TXT as HANDLERS.EXE writes it, but for its last line: how the child that its own
// Ctrl-Break check ends ended.
std::string HandlersReport(const std::string& endByBreak) {
  return "int 23h is the program's: yes\r\n"
         "int 24h is the program's: yes\r\n"
         "critical error, the answer: 3\r\n"
         "after a Ctrl-Break that DOS saw: going on\r\n"
         "break seen: yes\r\n"
         "break seen again: no\r\n"
         "int 23h given back: yes\r\n"
         "int 24h given back: yes\r\n"
         "return: 0, exit code 5, ended how 0, handlers the parent's yes\r\n"
         "halt: 0, exit code 6, ended how 0, handlers the parent's yes\r\n"
         "abort: 0, exit code 8, ended how 0, handlers the parent's yes\r\n"
         "break-check-off: 0, exit code 9, ended how 0, handlers the parent's yes\r\n"
         "break-check-on: 0, " +
         endByBreak + ", handlers the parent's yes\r\n";
}

// DOS never ends the program on a Ctrl-Break it sees in its calls: only the program's own check
// at its next look for a key does, while it is on. A critical error fails the call. Every way out
// leaves the parent its handlers. DOSBox's DOS ends no program by Ctrl-Break: through dosrun its
// runner does DOS's part, in plain DOSBox the run-time's request comes back. Either way the
// parent then sees exit code 1, a program left without a result, never a success (a DOS that
// ends the program tells the parent "ended by Ctrl-Break", ended how 1).
TEST(DosBuild, CtrlBreakAndCriticalErrorHandlers) {
  if (dos_test::DosBuild().empty()) {
    GTEST_SKIP() << "DOS build not tested: " << dos_test::DosMissing();
  }
  testing_support::TestMachine machine;
  const dos_test::Outcome outcome = dos_test::RunWith(
      dos_test::DosBuild() + "/dosrun", machine, dos_test::DosBuild() + "/probe-disk",
      "A:\\HANDLERS.EXE", "x", "", "1996-05-10 14:05:00");
  EXPECT_EQ(outcome.exitCode, 7) << outcome.screen;
  EXPECT_EQ(dos_test::ReadOnC(machine, "HANDLERS.TXT"), HandlersReport("exit code 1, ended how 0"));

  // As a user starts it in DOSBox, without the runner.
  testing_support::TestMachine plain;
  const std::string home = plain.dir() + "/home", conf = plain.dir() + "/dosbox.conf";
  std::filesystem::create_directories(home);
  std::ofstream(conf) << "[dosbox]\nmemsize=16\n[cpu]\ncputype=386\ncycles=max\n"
                         "[mixer]\nnosound=true\n[autoexec]\nmount c \""
                      << plain.dir() << "/C\"\nmount a \"" << dos_test::DosBuild()
                      << "/probe-disk\"\nc:\nA:\\HANDLERS.EXE\nexit\n";
  const testing_support::CommandResult dosbox = RunCommand(
      "HOME=" + ShellQuoted(home) +
      " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 dosbox -noconsole -conf " +
      ShellQuoted(conf) + " </dev/null");
  EXPECT_EQ(dosbox.status, 0) << dosbox.output;
  EXPECT_EQ(dos_test::ReadOnC(plain, "HANDLERS.TXT"), HandlersReport("exit code 1, ended how 0"));
}

}  // namespace
