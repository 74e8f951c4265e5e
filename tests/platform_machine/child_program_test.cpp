// Child programs: STANDIN.EXE runs as a host process on the same machine and screen; its exit
// code and how it ended come back through ChildExitCode.

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/platform_machine/on_machine.h"
#include "tests/support/shell.h"

namespace {

using machine_tests::RunOn;
using testing_support::TestMachine;
namespace fs = std::filesystem;

// A test machine with STANDIN.EXE in C:\BIN.
class ChildProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_.MakeDir("BIN");
    fs::copy_file(testing_support::BuildDir() + "/test-programs/STANDIN.EXE",
                  machine_.HostPath("BIN/STANDIN.EXE"));
  }

  platform::RunResult RunParent(const std::string& keys, std::function<void()> body) {
    return RunOn(machine_.Options("C:\\PARENT.EXE", keys), std::move(body));
  }

  TestMachine machine_;
};

TEST_F(ChildProgram, ExitCodesComeBackInTheLowByte) {
  struct Case {
    const char* commandLine;
    const char* standinTxt;  // nullptr: no STANDIN.TXT
    uint16_t childExitCode;
  };
  const Case cases[] = {
      {"", nullptr, 0},
      {"7", nullptr, 7},
      {"255 more words", nullptr, 255},
      {"7", "3\r\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    if (c.standinTxt) {
      machine_.WriteFile("BIN/STANDIN.TXT", c.standinTxt);
    } else {
      fs::remove(machine_.HostPath("BIN/STANDIN.TXT"));
    }
    int result = -1;
    uint16_t exitCode = 0xFFFF;
    RunParent("", [&] {
      result = platform::RunChildProgram("c:\\bin\\standin.exe", c.commandLine);
      exitCode = platform::ChildExitCode();
    });
    EXPECT_EQ(result, platform::kOk);
    EXPECT_EQ(exitCode, c.childExitCode);
  }
}

TEST_F(ChildProgram, SharesScreenKeysAndClockWithItsParent) {
  machine_.WriteFile("BIN/STANDIN.TXT", "5 key");
  platform::Time afterChild;
  platform::Time afterKey;
  uint16_t exitCode = 0;
  uint8_t key = 0;
  platform::RunResult result = RunParent("x<Wait 3000>y", [&] {
    platform::WriteLine("PARENT");
    ASSERT_EQ(platform::RunChildProgram("C:\\BIN\\STANDIN.EXE", ""), platform::kOk);
    exitCode = platform::ChildExitCode();
    afterChild = platform::GetSystemTime();
    key = platform::ReadKey();  // the child took "x"; "y" comes after the wait
    afterKey = platform::GetSystemTime();
  });
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(exitCode, 5);
  EXPECT_EQ(key, 'y');
  EXPECT_EQ(result.screen.substr(0, 15), "PARENT\nSTANDIN\n");
  EXPECT_EQ(afterChild.minute, 5);
  EXPECT_EQ(afterChild.second, 0);  // the child read "x" at once
  EXPECT_EQ(afterKey.second, 3);    // the wait passed on the clock the child handed back
}

TEST_F(ChildProgram, AChildWaitingWithTheScriptUsedUpEndsTheWholeRun) {
  machine_.WriteFile("BIN/STANDIN.TXT", "0 key");
  bool parentGoesOn = false;
  platform::RunResult result = RunParent("", [&] {
    platform::IgnoreResult(platform::RunChildProgram("C:\\BIN\\STANDIN.EXE", ""),
                           "the run ends inside it");
    parentGoesOn = true;
  });
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_FALSE(parentGoesOn);
  EXPECT_EQ(result.screen.substr(0, 8), "STANDIN\n");
}

TEST_F(ChildProgram, MissingProgramsAndPathsAreReported) {
  struct Case {
    const char* path;
    int result;
  };
  const Case cases[] = {
      {"C:\\BIN\\JUSTAKT.EXE", platform::kFileNotFound},
      {"C:\\BIN", platform::kFileNotFound},
      {"C:\\NODIR\\STANDIN.EXE", platform::kPathNotFound},
  };
  RunParent("", [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.path);
      EXPECT_EQ(platform::RunChildProgram(c.path, ""), c.result);
    }
  });
}

TEST_F(ChildProgram, AFileTheHostCannotRunGivesAnErrorAboveZero) {
  machine_.WriteFile("BIN/BROKEN.EXE", "not a program");
  int result = 0;
  RunParent("", [&] { result = platform::RunChildProgram("C:\\BIN\\BROKEN.EXE", ""); });
  EXPECT_GT(result, 0);
}

TEST(ProgramWithoutLauncher, TellsHowToStartIt) {
  const testing_support::CommandResult run = testing_support::RunCommand(
      "env -u TAKTWERK_HANDOFF " +
      testing_support::ShellQuoted(testing_support::BuildDir() + "/test-programs/STANDIN.EXE"));
  EXPECT_NE(run.output.find("pc run C:\\"), std::string::npos) << run.output;
  EXPECT_EQ(run.status, 127);
}

}  // namespace
