// The `pc` command as users and scripts drive it: clock, run, exit statuses, usage errors.

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "tests/support/shell.h"
#include "tests/support/test_machine.h"

namespace {

using testing_support::HostFileText;
using testing_support::TestMachine;
using Outcome = testing_support::PcOutcome;
namespace fs = std::filesystem;

// A test machine with STANDIN.EXE at C:\STANDIN.EXE, and `pc` run on it.
class PcCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(testing_support::BuildDir() + "/test-programs/STANDIN.EXE",
                  machine_.HostPath("STANDIN.EXE"));
  }

  // `arguments` are given to the shell as they stand (quote DOS paths with '...').
  Outcome Pc(const std::string& arguments) { return testing_support::RunPc(machine_, arguments); }

  std::string Screen() const { return HostFileText(machine_.dir() + "/screen.txt"); }
  std::string ScreenOption() const { return "--screen '" + machine_.dir() + "/screen.txt'"; }

  TestMachine machine_;
};

TEST_F(PcCommand, ClockSetIsWhatClockPrintsAndLeavesTheHostClock) {
  const auto hostBefore = std::chrono::system_clock::now();
  const auto realBefore = std::chrono::steady_clock::now();
  Outcome set = Pc("clock set \"1996-05-10 14:05:00\"");
  EXPECT_EQ(set.status, 0) << set.err;
  Outcome shown = Pc("clock");
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.out.substr(0, 18), "1996-05-10 14:05:0");
  EXPECT_EQ(shown.out.size(), 23u);  // YYYY-MM-DD HH:MM:SS.hh and a newline

  Outcome withHundredths = Pc("clock set \"2001-12-31 23:59:30.50\"");
  EXPECT_EQ(withHundredths.status, 0);
  EXPECT_EQ(Pc("clock").out.substr(0, 17), "2001-12-31 23:59:");

  // The host's clock went on with real time: it was not set.
  const auto hostPassed = std::chrono::system_clock::now() - hostBefore;
  const auto realPassed = std::chrono::steady_clock::now() - realBefore;
  EXPECT_LT(std::chrono::abs(hostPassed - realPassed), std::chrono::seconds(5));
}

TEST_F(PcCommand, RefusesBadClockTextsWithUsageStatus) {
  for (const char* text : {"\"1996-02-30 12:00:00\"", "\"2100-01-01 00:00:00\"", "\"12:00\"", ""}) {
    SCOPED_TRACE(text);
    Outcome outcome = Pc(std::string("clock set ") + text);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_FALSE(outcome.err.empty());
  }
  Outcome run = Pc("run --clock \"1996-13-01 00:00:00\" 'C:\\STANDIN.EXE'");
  EXPECT_EQ(run.status, 2);
}

TEST_F(PcCommand, TheSeasonsTheSpreadAndTheVirtualTrueTimeAsUsersGiveThem) {
  ASSERT_EQ(Pc("clock true --virtual \"1996-04-10 09:00:00\"").status, 0);
  EXPECT_EQ(Pc("clock true").out, "1996-04-10 09:00:00.00\n");
  EXPECT_EQ(Pc("clock true").out, "1996-04-10 09:00:00.00\n");  // it stands between commands
  ASSERT_EQ(Pc("clock drift -10 --yearly 4.5").status, 0);
  ASSERT_EQ(Pc("clock loss 1.2 --spread 0.5 --seed 7").status, 0);
  const std::string status = Pc("clock status").out;
  for (const char* shown :
       {"1996-04-10 09:00:00.00 (virtual", "Drift:         -10 s a day",
        "Yearly swing:  4.5 s a day: -10 + 4.5 cos(2 pi (d - 196) / 365.25)", "now -10.26 s a day",
        "each start loses 0.7 to 1.7 s", "(seed 7, 0 drawn)"}) {
    SCOPED_TRACE(shown);
    EXPECT_NE(status.find(shown), std::string::npos) << status;
  }
  ASSERT_EQ(Pc("clock true --host").status, 0);
  EXPECT_NE(Pc("clock status").out.find("(the host's local time"), std::string::npos);

  const char* refused[] = {
      "clock drift 10 --yearly",
      "clock drift 10 --yearly x",
      "clock drift 80000 --yearly 6400",
      "clock drift 1 --yearly 1 --yearly 2",
      "clock drift 1 --spread 1",
      "clock loss 1 --spread -1",
      "clock loss 86000 --spread 401",
      "clock loss 1 --seed -3",
      "clock loss 1 --seed 1234567890123456789",
      "clock loss 1 --seed 1 --seed 2",
      "clock true --sideways",
      "clock true --host \"1996-04-10 09:00:00\"",
      "clock true --virtual \"1996-02-30 00:00:00\"",
  };
  for (const char* arguments : refused) {
    SCOPED_TRACE(arguments);
    const Outcome outcome = Pc(arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("pc: "), std::string::npos) << outcome.err;
  }
  EXPECT_NE(Pc("clock status").out.find("Drift:         -10 s a day"), std::string::npos);
}

TEST_F(PcCommand, RunGivesTheProgramsExitCode) {
  Outcome outcome = Pc("run --headless " + ScreenOption() + " 'C:\\STANDIN.EXE' 42");
  EXPECT_EQ(outcome.status, 42) << outcome.err;
  std::string screen = Screen();
  EXPECT_EQ(screen.substr(0, 8), "STANDIN\n");
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 25);
}

TEST_F(PcCommand, RunStatusesForMissingProgramsScriptsAndUsage) {
  struct Case {
    const char* name;
    std::string arguments;
    int status;
    const char* errorMentions;
  };
  const Case cases[] = {
      {"missing program", "run --headless 'C:\\NOPE.EXE'", 127, "C:\\NOPE.EXE"},
      {"a file that is no program", "run --headless 'C:\\NOTIZ.TXT'", 126,
       "C:\\NOTIZ.TXT is no program of the PC"},
      {"unknown key name", "run --type 'a<Bogus>' 'C:\\STANDIN.EXE'", 2, "<Bogus>"},
      {"no program", "run --headless", 2, "PROGRAM"},
      {"unknown option", "run --fast 'C:\\STANDIN.EXE'", 2, "--fast"},
      {"unknown command", "reboot", 2, "reboot"},
      {"bad mount", "--mount A 'run' 'A:\\X.EXE'", 2, "--mount"},
      {"missing --cd directory", "run --headless --cd 'C:\\NODIR' 'C:\\STANDIN.EXE'", 2,
       "C:\\NODIR"},
      {"key script that is a folder", "run --keys . 'C:\\STANDIN.EXE'", 2,
       "cannot read the key script"},
      {"boot's key script that is a folder", "boot --keys .", 2, "cannot read the key script"},
      {"headless and terminal at once", "run --headless --terminal 'C:\\STANDIN.EXE'", 2,
       "--terminal"},
      {"boot headless and terminal at once", "boot --terminal --type x --headless", 2,
       "--terminal"},
      {"a terminal run needs a terminal", "run --terminal --type x 'C:\\STANDIN.EXE'", 1,
       "terminal"},
  };
  machine_.WriteFile("NOTIZ.TXT", "kein Programm\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = Pc(c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_NE(outcome.err.find(c.errorMentions), std::string::npos) << outcome.err;
  }
  // A refused script starts nothing.
  Pc("run --type '<Bogus>' " + ScreenOption() + " 'C:\\STANDIN.EXE'");
  EXPECT_FALSE(fs::exists(machine_.dir() + "/screen.txt"));
  // Nor does a missing program move the machine's clock.
  ASSERT_EQ(Pc("clock set \"2001-02-03 04:05:06\"").status, 0);
  EXPECT_EQ(Pc("run --clock \"1990-01-01 00:00:00\" 'C:\\NOPE.EXE'").status, 127);
  EXPECT_EQ(Pc("clock").out.substr(0, 13), "2001-02-03 04");
}

TEST_F(PcCommand, KeyScriptFilesUpTo1MbAreTakenLongerOnesRefused) {
  const struct {
    const char* name;
    size_t bytes;
    int status;
  } cases[] = {
      {"1 MB", platform::kMaxKeyScriptBytes, 0},
      {"one byte more", platform::kMaxKeyScriptBytes + 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string keys = machine_.dir() + "/keys.txt";
    std::ofstream(keys, std::ios::binary) << std::string(c.bytes, 'x');
    Outcome outcome = Pc("run --keys '" + keys + "' 'C:\\STANDIN.EXE'");
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    if (c.status != 0) {
      EXPECT_NE(outcome.err.find("longer than a key script may be (1 MB"), std::string::npos)
          << outcome.err;
    }
  }
}

TEST_F(PcCommand, AScriptUsedUpWhileTheProgramWaitsEndsWith124AndShowsThatScreen) {
  machine_.WriteFile("STANDIN.TXT", "9 key");
  Outcome outcome = Pc("run --type '' " + ScreenOption() + " 'C:\\STANDIN.EXE'");
  EXPECT_EQ(outcome.status, 124);
  EXPECT_EQ(Screen().substr(0, 8), "STANDIN\n");
}

TEST_F(PcCommand, AHeadlessRunKeepsTheDeviationItSetButNotItsVirtualWaits) {
  machine_.WriteFile("STANDIN.TXT", "3 key");
  Outcome outcome = Pc("run --clock \"1996-05-10 14:05:00\" --type '<Wait 30000>x' " +
                       ScreenOption() + " 'C:\\STANDIN.EXE'");
  EXPECT_EQ(outcome.status, 3) << outcome.err;
  EXPECT_EQ(Screen().substr(0, 8), "STANDIN\n");
  std::string clock = Pc("clock").out;
  EXPECT_EQ(clock.substr(0, 17), "1996-05-10 14:05:");
  EXPECT_LT(std::stoi(clock.substr(17, 2)), 30);  // only the host's few real seconds since

  // Without --clock the deviation stays as it was, however long the waits (and in UTC no host
  // summer time moves it meanwhile).
  const testing_support::ScopedHostZone utc("UTC0");
  const std::string before = Pc("clock deviation").out;
  EXPECT_EQ(Pc("run --type '<Wait 600000>x' 'C:\\STANDIN.EXE'").status, 3);
  const double moved = std::stod(Pc("clock deviation").out) - std::stod(before);
  EXPECT_LT(moved < 0 ? -moved : moved, 0.5) << before;
}

TEST_F(PcCommand, MountsAHostFolderAsADriveAndStartsInTheGivenDirectory) {
  TestMachine disk;
  fs::copy_file(testing_support::BuildDir() + "/test-programs/STANDIN.EXE",
                disk.HostPath("STANDIN.EXE"));
  machine_.MakeDir("TAKTWERK");
  Outcome outcome = Pc("--mount a='" + disk.HostPath("") +
                       "' run --headless --cd 'C:\\TAKTWERK' 'A:\\STANDIN.EXE' 17");
  EXPECT_EQ(outcome.status, 17) << outcome.err;
}

// The --machine of Pc() stands before the command; one after it counts instead.
TEST_F(PcCommand, TakesItsOwnOptionsAfterTheCommandUpToTheProgram) {
  TestMachine other, disk;
  fs::copy_file(testing_support::BuildDir() + "/test-programs/STANDIN.EXE",
                other.HostPath("STANDIN.EXE"));
  other.WriteFile("STANDIN.TXT", "23");
  fs::copy_file(testing_support::BuildDir() + "/test-programs/STANDIN.EXE",
                disk.HostPath("STANDIN.EXE"));
  const std::string otherDir = "'" + other.dir() + "'";

  Outcome run = Pc("run --machine=" + otherDir + " --headless 'C:\\STANDIN.EXE'");
  EXPECT_EQ(run.status, 23) << run.err;
  // What follows the program is its own: --mount x would be a bad mount.
  Outcome programs = Pc("run --headless 'C:\\STANDIN.EXE' 42 --mount x");
  EXPECT_EQ(programs.status, 42) << programs.err;

  Outcome boot = Pc("boot --mount A='" + disk.HostPath("") + "' " + ScreenOption() +
                    " --type 'A:\\STANDIN.EXE 17<Enter>IF ERRORLEVEL 17 ECHO siebzehn<Enter>'");
  EXPECT_EQ(boot.status, 0) << boot.err;
  EXPECT_NE(Screen().find("\nsiebzehn\n"), std::string::npos) << Screen();

  ASSERT_EQ(Pc("clock --machine " + otherDir + " set \"1996-05-10 14:05:00\"").status, 0);
  EXPECT_EQ(Pc("clock --machine=" + otherDir).out.substr(0, 16), "1996-05-10 14:05");
  EXPECT_NE(Pc("clock").out.substr(0, 16), "1996-05-10 14:05");
}

TEST_F(PcCommand, RunsABatchFileThroughTheCommandInterpreterWithItsArguments) {
  machine_.WriteFile("T.BAT",
                     "@ECHO OFF\r\nECHO args %1 %2\r\nC:\\STANDIN.EXE %1\r\nECHO done\r\n");
  const struct {
    const char* program;
    const char* args;
    const char* echoed;
    int status;  // the ERRORLEVEL the batch file leaves
  } cases[] = {{"C:\\T.BAT", "42 x", "args 42 x\n", 42},
               {"c:\\t.bat", "7", "args 7\n", 7},
               {"C:\\T.BAT", "", "args\n", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program + std::string(" ") + c.args);
    Outcome outcome = Pc("run --headless " + ScreenOption() + " '" + c.program + "' " + c.args);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    const std::string screen = Screen();
    EXPECT_NE(screen.find(c.echoed), std::string::npos) << screen;
    EXPECT_NE(screen.find("done"), std::string::npos) << screen;
  }
  EXPECT_EQ(Pc("run --headless 'C:\\NONE.BAT'").status, 127);
}

// Nothing opens what stands in the state file's place when it is not a file, so no command
// hangs on a FIFO; each refuses at once and leaves it.
TEST_F(PcCommand, AStateFileThatIsNoRegularFileIsRefusedAtOnce) {
  const std::string state = machine_.dir() + "/machine.state";
  const struct {
    const char* kind;
    std::function<void()> make;
  } kinds[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(state.c_str(), 0644), 0); }},
      {"a directory", [&] { fs::create_directory(state); }},
      {"a device", [&] { fs::create_symlink("/dev/zero", state); }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.kind);
    fs::remove_all(state);
    kind.make();
    for (const char* command :
         {"clock", "clock status", "clock set \"1996-05-10 14:05:00\"", "clock drift 1",
          "run --headless 'C:\\STANDIN.EXE'", "boot --headless --no-prompt"}) {
      SCOPED_TRACE(command);
      // A command that would hang is ended by the timeout (status 124), and so fails here.
      const testing_support::CommandResult outcome = testing_support::RunCommand(
          "timeout 20 " + testing_support::PcCommand(machine_) + " " + command + " </dev/null");
      EXPECT_NE(outcome.status, 0);
      EXPECT_NE(outcome.status, 124);
      EXPECT_NE(outcome.output.find(std::string("machine.state is ") + kind.kind +
                                    ", not a regular file"),
                std::string::npos)
          << outcome.output;
    }
    EXPECT_FALSE(fs::is_regular_file(state));
  }
  fs::remove_all(state);
}

TEST(PcHelp, NamesTheCommandsOptionsAndExitStatuses) {
  const testing_support::CommandResult help = testing_support::RunCommand(
      testing_support::ShellQuoted(testing_support::BuildDir() + "/pc") + " --help",
      /*withStderr=*/false);
  EXPECT_EQ(help.status, 0);
  const std::string& text = help.output;
  for (const char* word : {"pc run",
                           "pc clock set",
                           "--machine",
                           "--mount",
                           "--keys",
                           "--type",
                           "--screen",
                           "--tones",
                           "--clock",
                           "--no-mouse",
                           "--cd",
                           "<Wait N>",
                           "<Mouse DX DY>",
                           "<F12>",
                           "<Ctrl-Z>",
                           "<Until HH:MM:SS>",
                           "--terminal",
                           "12 hours",
                           "  1 ",
                           "  2 ",
                           "  75 ",
                           "124",
                           "126",
                           "127",
                           "130",
                           "128+N",
                           "ERRORLEVEL",
                           ".local/share/taktwerk/machine",
                           "pc boot",
                           "--after",
                           "--no-prompt",
                           "pc clock true",
                           "pc clock deviation",
                           "pc clock status",
                           "pc clock drift",
                           "pc clock loss",
                           "--virtual",
                           "--host",
                           "--yearly",
                           "--spread",
                           "--seed"}) {
    SCOPED_TRACE(word);
    EXPECT_NE(text.find(word), std::string::npos);
  }
}

TEST(PcHelp, EachCommandAnswersItsHelpOptionWithTheSameText) {
  const std::string pc = testing_support::ShellQuoted(testing_support::BuildDir() + "/pc");
  const std::string help = testing_support::RunCommand(pc + " --help", false).output;
  for (const char* command :
       {"run --help", "boot --help", "clock -h", "--machine /nonexistent boot --help"}) {
    SCOPED_TRACE(command);
    const testing_support::CommandResult asked =
        testing_support::RunCommand(pc + " " + command, /*withStderr=*/false);
    EXPECT_EQ(asked.status, 0);
    EXPECT_EQ(asked.output, help);
  }
}

}  // namespace

TEST(PcVersion, PrintsTheProjectsVersion) {
  const std::string pc = testing_support::ShellQuoted(testing_support::BuildDir() + "/pc");
  for (const char* option : {"--version", "-V"}) {
    SCOPED_TRACE(option);
    const testing_support::CommandResult asked =
        testing_support::RunCommand(pc + " " + option, /*withStderr=*/false);
    EXPECT_EQ(asked.status, 0);
    EXPECT_EQ(asked.output, "pc (Taktwerk) " TAKTWERK_VERSION "\n");
  }
  const std::string help = testing_support::RunCommand(pc + " --help", false).output;
  EXPECT_EQ(help.substr(0, help.find('\n')), "pc - the emulated PC of Taktwerk " TAKTWERK_VERSION);
}

// The manual page and the bash completion know every option that the help names.
TEST(PcHelp, TheManualPageAndTheCompletionHaveEveryOption) {
  const std::string help =
      testing_support::RunCommand(
          testing_support::ShellQuoted(testing_support::BuildDir() + "/pc") + " --help", false)
          .output;
  const std::string page = testing_support::HostFileText(TAKTWERK_SOURCE_DIR "/pc/pc.1");
  const std::string completion =
      testing_support::HostFileText(TAKTWERK_SOURCE_DIR "/pc/completion.bash");
  int options = 0;
  for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
    size_t end = at + 2;
    while (end < help.size() &&
           (std::isalnum(static_cast<unsigned char>(help[end])) || help[end] == '-'))
      ++end;
    const std::string option = help.substr(at, end - at);
    if (option.size() < 4) continue;
    SCOPED_TRACE(option);
    ++options;
    std::string inRoff;
    for (char c : option) inRoff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find(inRoff), std::string::npos);
    EXPECT_NE(completion.find(option), std::string::npos);
  }
  EXPECT_GT(options, 15);
}
