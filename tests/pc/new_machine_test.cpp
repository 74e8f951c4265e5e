// A machine that a `pc` command makes is whole at once, whichever command comes first: the
// start-up files and C:\DOS with the external commands of the build.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/shell.h"
#include "tests/support/test_machine.h"

namespace {

using testing_support::HostFileText;
using testing_support::ShellQuoted;
using testing_support::TestMachine;
namespace fs = std::filesystem;

const char kAutoexecBat[] = "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS\r\nSET TEMP=C:\\DOS\r\n";

// Whether two host files hold the same bytes (the commands are large in a sanitized build).
bool SameBytes(const std::string& a, const std::string& b) {
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  if (!first || !second || fs::file_size(a) != fs::file_size(b)) return false;
  std::vector<char> x(1 << 16), y(1 << 16);
  do {
    first.read(x.data(), static_cast<std::streamsize>(x.size()));
    second.read(y.data(), static_cast<std::streamsize>(y.size()));
    if (first.gcount() != second.gcount() ||
        !std::equal(x.data(), x.data() + first.gcount(), y.data()))
      return false;
  } while (first && second);
  return true;
}

int Pc(const std::string& machineDir, const std::string& arguments) {
  const std::string command = ShellQuoted(testing_support::BuildDir() + "/pc") + " --machine " +
                              ShellQuoted(machineDir) + " " + arguments +
                              " >/dev/null 2>&1 </dev/null";
  return testing_support::RunCommand(command).status;
}

TEST(NewMachine, IsWholeWhicheverCommandMakesIt) {
  const TestMachine folder;  // the new machines go below it
  struct Case {
    const char* name;
    std::string arguments;
  };
  const Case cases[] = {
      {"clock", "clock"},
      {"clock-drift", "clock drift -14.4"},
      {"boot", "boot --headless --no-prompt"},
      // The README's installation on a machine nothing else has used.
      {"run", "--mount A=" + ShellQuoted(testing_support::DistDir()) +
                  " run --headless --type 'I<Enter><Enter>JO<Enter>' 'A:\\INSTALLT.EXE'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = folder.dir() + "/" + c.name;
    ASSERT_EQ(Pc(dir, c.arguments), 0);
    EXPECT_EQ(HostFileText(dir + "/C/AUTOEXEC.BAT").substr(0, sizeof kAutoexecBat - 1),
              kAutoexecBat);
    EXPECT_EQ(HostFileText(dir + "/C/CONFIG.SYS"),
              "FILES=30\r\nBUFFERS=20\r\nCOUNTRY=049,437,C:\\DOS\\COUNTRY.SYS\r\n");
    for (const char* file : {"COMMAND.COM", "MORE.COM", "FIND.EXE", "SORT.EXE", "CHOICE.COM",
                             "MEM.EXE", "DOSKEY.COM", "ANSI.SYS", "COUNTRY.SYS"}) {
      SCOPED_TRACE(file);
      EXPECT_TRUE(
          SameBytes(dir + "/C/DOS/" + file, testing_support::BuildDir() + "/shell/" + file));
    }
    // The interpreter and the external commands are one file under their names.
    EXPECT_TRUE(fs::equivalent(dir + "/C/COMMAND.COM", dir + "/C/DOS/COMMAND.COM"));
    for (const char* program :
         {"MORE.COM", "FIND.EXE", "SORT.EXE", "CHOICE.COM", "MEM.EXE", "DOSKEY.COM"})
      EXPECT_TRUE(fs::equivalent(dir + "/C/COMMAND.COM", dir + "/C/DOS/" + program)) << program;
  }
  EXPECT_NE(
      HostFileText(folder.dir() + "/run/C/AUTOEXEC.BAT").find("c:\\taktwerk\\Taktwerk.exe /oa"),
      std::string::npos);
}

TEST(NewMachine, AFolderThatHoldsADriveAlreadyIsNoNewMachine) {
  const TestMachine machine;  // drive C: is there, empty
  ASSERT_EQ(Pc(machine.dir(), "clock"), 0);
  EXPECT_TRUE(fs::is_empty(machine.HostPath("")));
}

}  // namespace
