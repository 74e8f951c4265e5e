// End to end: the built launcher installs from the built distribution disk, and the installed
// corrector then starts the installed calculator.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/shell.h"
#include "tests/support/test_machine.h"

namespace {

using testing_support::HostFileText;
using testing_support::ShellQuoted;

const char* const kDistFiles[7] = {"IC.DAT",      "INSTALLT.EXE", "DEMOTW.EXE",  "TAKTWERK.EXE",
                                   "JUSTAKT.EXE", "JUSTAKT.ICO",  "LIESMICH.TXT"};

long long Mtime(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_mtime) : -1;
}

struct PcRun {
  int exitCode = -1;
  std::string screen;
};

// pc [--mount A=disk] run --keys FILE --screen FILE [ARGS] PROGRAM, as a process.
PcRun RunPc(const testing_support::TestMachine& machine, const std::string& runArgs,
            const std::string& keys, bool mountDisk) {
  const std::string keyFile = machine.dir() + "/keys.txt";
  const std::string screenFile = machine.dir() + "/screen.txt";
  std::ofstream(keyFile) << keys;
  std::string command =
      ShellQuoted(testing_support::BuildDir() + "/pc") + " --machine " + ShellQuoted(machine.dir());
  if (mountDisk) command += " --mount " + ShellQuoted("A=" + testing_support::DistDir());
  command += " run --keys " + ShellQuoted(keyFile) + " --screen " + ShellQuoted(screenFile) + " " +
             runArgs;
  PcRun run;
  const int status = std::system(command.c_str());
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.screen = HostFileText(screenFile);
  return run;
}

TEST(EndToEnd, InstallFromTheDiskThenTheCorrectorStartsTheCalculator) {
  testing_support::TestMachine machine;
  machine.WriteFile("AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS\r\nC:\\DOS\\MOUSE.COM\r\n");

  // Install to c:\taktwerk from A:\, "Ja" to AUTOEXEC.BAT, "Ohne" info lines, the end box.
  const PcRun install =
      RunPc(machine, ShellQuoted("A:\\INSTALLT.EXE"), "I<Enter><Enter>JO<Enter>", true);
  ASSERT_EQ(install.exitCode, 0) << install.screen;

  for (const char* name : kDistFiles) {
    SCOPED_TRACE(name);
    const std::string copy = machine.HostPath(std::string("taktwerk/") + name);
    const std::string original = testing_support::DistDir() + "/" + name;
    EXPECT_EQ(HostFileText(copy), HostFileText(original));
    EXPECT_EQ(Mtime(copy) / 2, Mtime(original) / 2);  // DOS stamps keep two-second steps
  }
  EXPECT_EQ(machine.ReadFile("taktwerk/Taktwerk.dat"), std::vector<uint8_t>(28, 0));
  EXPECT_EQ(Mtime(machine.HostPath("taktwerk/Taktwerk.dat")) / 2,
            Mtime(testing_support::DistDir() + "/IC.DAT") / 2);
  const auto autoexec = machine.ReadFile("AUTOEXEC.BAT");
  EXPECT_EQ(std::string(autoexec.begin(), autoexec.end()),
            "@ECHO OFF\r\nPATH C:\\DOS\r\nC:\\DOS\\MOUSE.COM\r\n"
            "\r\nrem *** Taktwerk-Install hat eingef\x81gt: ***\r\n"
            "c:\\taktwerk\\Taktwerk.exe /oa\r\n"
            "rem ***************************************\r\n\r\n");
  const auto backup = machine.ReadFile("autoexec.coc");
  EXPECT_EQ(std::string(backup.begin(), backup.end()),
            "@ECHO OFF\r\nPATH C:\\DOS\r\nC:\\DOS\\MOUSE.COM\r\n");

  // Stage 0: the corrector starts the calculator, which waits in its menu.
  const std::string corrector = "--clock " + ShellQuoted("1996-05-10 14:05:00") + " --cd " +
                                ShellQuoted("C:\\TAKTWERK") + " " +
                                ShellQuoted("C:\\TAKTWERK\\TAKTWERK.EXE");
  const PcRun calculator = RunPc(machine, corrector, "", false);
  EXPECT_EQ(calculator.exitCode, 124);
  EXPECT_NE(calculator.screen.find("Setzen der Korrekturwerte f\xC3\xBCr Taktwerk"),
            std::string::npos)
      << calculator.screen;
  EXPECT_NE(calculator.screen.find("Korrektur berechnen lassen"), std::string::npos);

  // Esc leaves the calculator; the corrector reports it, waits for a key and ends with 0.
  const PcRun back = RunPc(machine, corrector, "<Esc>", false);
  EXPECT_EQ(back.exitCode, 124);
  EXPECT_NE(back.screen.find("Justakt wurde vorzeitig oder mit <esc>"), std::string::npos)
      << back.screen;
  EXPECT_EQ(RunPc(machine, corrector, "<Esc><Enter>", false).exitCode, 0);
  EXPECT_EQ(machine.ReadFile("taktwerk/Taktwerk.dat"), std::vector<uint8_t>(28, 0));
}

}  // namespace
