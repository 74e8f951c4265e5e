// The terminal front under a user's hands, inside tmux (skipped where tmux is missing): a long
// paste at the prompt, mouse reports that no program asks for.

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/shell.h"
#include "tests/support/test_machine.h"
#include "tests/support/tmux_pane.h"

namespace {

using testing_support::HostFileText;
using testing_support::ShellQuoted;
using testing_support::TestMachine;
using testing_support::TmuxPane;

class TerminalInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
  TestMachine machine_;
};

TEST_F(TerminalInput, AnEightyCharacterPasteAtThePromptArrivesWhole) {
  TmuxPane pane(testing_support::PcCommand(machine_) + " boot");
  ASSERT_TRUE(pane.WaitFor("C:\\>")) << pane.Screen();
  std::string words;
  for (char c = 'A'; words.size() < 75; c = c == 'Z' ? 'A' : static_cast<char>(c + 1)) words += c;
  const std::string line = "ECHO " + words;  // 80 characters, and Enter with them
  ASSERT_EQ(line.size(), 80u);
  ASSERT_TRUE(pane.Settle());
  pane.Command("set-buffer -- " + ShellQuoted(line + "\n"));
  pane.Command("paste-buffer -t t");
  // The command line wraps after its first 76 characters; ECHO answers with all 75 of its own.
  EXPECT_TRUE(pane.WaitFor("C:\\>" + line.substr(0, 76) + "\n" + line.substr(76) + "\n" + words +
                           "\n\nC:\\>"))
      << pane.Screen();
}

// The fields of /proc/PID/stat after the program's name; empty when the process has gone, also
// when it went while the file was read.
std::string StatFieldsOf(const std::string& pid) {
  const std::string stat = HostFileText("/proc/" + pid + "/stat");
  const size_t end = stat.rfind(')');
  if (end == std::string::npos || end + 2 > stat.size()) return "";
  return stat.substr(end + 2);
}

// The CPU time a process has used so far, in clock ticks; -1 when it has gone.
long CpuTicks(pid_t pid) {
  std::istringstream fields(StatFieldsOf(std::to_string(pid)));
  std::string field;
  for (int i = 3; i <= 13; ++i) fields >> field;  // state ... cmajflt
  long user = 0, system = 0;
  if (!(fields >> user >> system)) return -1;
  return user + system;
}

// The process of a program of the PC (its name, as `comm` has it) that the `pc` of this machine
// started; 0 when there is none. Processes come and go during the scan: one that ends mid-scan is
// passed over.
pid_t ProgramOf(const TestMachine& machine, const std::string& name) {
  const std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (!proc) return 0;
  pid_t found = 0;
  while (dirent* entry = readdir(proc.get())) {
    const std::string pid = entry->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    if (HostFileText("/proc/" + pid + "/comm") != name + "\n") continue;
    std::istringstream fields(StatFieldsOf(pid));
    std::string state, parent;
    if (!(fields >> state >> parent)) continue;
    if (HostFileText("/proc/" + parent + "/cmdline").find(machine.dir()) != std::string::npos) {
      found = static_cast<pid_t>(std::stol(pid));
    }
  }
  return found;
}

// Mouse motion over the calculator's time entry, which never asks the mouse: the digits typed
// after it show, and the calculator then sleeps between its clock line's seconds.
TEST_F(TerminalInput, MouseReportsNobodyAsksForNeitherStopTheScreenNorSpinTheProgram) {
  machine_.WriteFile("AUTOEXEC.BAT", "@ECHO OFF\r\n");
  ASSERT_EQ(testing_support::RunPc(machine_,
                                   "--mount " + ShellQuoted("A=" + testing_support::DistDir()) +
                                       " run --type 'I<Enter><Enter>JO<Enter>' 'A:\\INSTALLT.EXE'")
                .status,
            0);
  TmuxPane pane(testing_support::PcCommand(machine_) + " run 'C:\\TAKTWERK\\JUSTAKT.EXE'");
  ASSERT_TRUE(pane.WaitFor("Korrektur berechnen lassen")) << pane.Screen();
  ASSERT_TRUE(pane.SendUntil("Enter", "1. Initialisieren")) << pane.Screen();
  ASSERT_TRUE(pane.SendUntil("Enter", "Zeiteingabe vornehmen")) << pane.Screen();
  ASSERT_TRUE(pane.SendUntil("Enter", "Bitte korrekte aktuelle Zeit eingeben")) << pane.Screen();
  ASSERT_TRUE(pane.Settle());
  pane.Bytes("\x1b[<35;50;10M\x1b[<35;51;11M");  // two any-motion reports
  pane.Keys("-l 1234");
  EXPECT_TRUE(pane.WaitFor("12,34,")) << pane.Screen();

  const pid_t calculator = ProgramOf(machine_, "JUSTAKT.EXE");
  ASSERT_GT(calculator, 0);
  const long before = CpuTicks(calculator);
  ASSERT_GE(before, 0);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const long after = CpuTicks(calculator);
  ASSERT_GE(after, 0) << "the calculator ended";
  const long used = after - before;
  EXPECT_LE(used, sysconf(_SC_CLK_TCK) / 5) << "CPU ticks in two seconds";  // at most 10 %
}

}  // namespace
