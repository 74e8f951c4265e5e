// The two platforms held together: the same scenarios on the emulated PC (`pc`, the Linux build's
// disk) and in DOSBox (`dosrun`, the DOS build's disk) give the same files, records and screens.
// DOSBox keeps no stamps set on files and stamps closed files with the host's time; a run
// without a pinned clock starts at the host's time: there clock fields on the screen are left
// out of the comparisons, and stamps always are.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <utime.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "common/correction_record.h"
#include "tests/dosbuild/runs.h"
#include "tests/support/records.h"
#include "tests/support/screen_text.h"
#include "tests/support/shell.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RecordBuilder;
using testing_support::RecordFileBytes;
using testing_support::RecordOfFile;
using testing_support::ShellQuoted;
using testing_support::HostFileText;
using testing_support::TestMachine;

enum class Platform { kEmulated, kDos };
const char* NameOf(Platform platform) { return platform == Platform::kEmulated ? "pc" : "dosrun"; }

using dos_test::DosBuild;
using dos_test::FindOnC;
using dos_test::Outcome;
using dos_test::ReadOnC;
using dos_test::WithoutClockFields;

std::string DiskOf(Platform platform) {
  return platform == Platform::kEmulated ? testing_support::DistDir() : DosBuild() + "/dist";
}

// The disk of PROBE.EXE, the tests' own program.
std::string ProbeDiskOf(Platform platform) {
  return (platform == Platform::kEmulated ? testing_support::BuildDir() : DosBuild()) +
         "/probe-disk";
}

class TwoPlatforms : public ::testing::Test {
 protected:
  void SetUp() override {
    if (DosBuild().empty()) GTEST_SKIP() << "DOS build not tested: " << dos_test::DosMissing();
    // Both clocks start from the host's local time and DOSBox reads file stamps in it: one zone.
    setenv("TZ", "UTC", 1);
    tzset();
  }

  TestMachine& MachineOf(Platform platform) {
    return platform == Platform::kEmulated ? emulated_ : dos_;
  }

  Outcome Run(Platform platform, const std::string& program, const std::string& keys,
              const std::string& args = "", const std::string& disk = "",
              const std::string& clock = "") {
    const std::string tool = platform == Platform::kEmulated ? testing_support::BuildDir() + "/pc"
                                                             : DosBuild() + "/dosrun";
    return dos_test::RunWith(tool, MachineOf(platform), disk.empty() ? DiskOf(platform) : disk,
                             program, keys, args, clock);
  }

  // Runs the same on both platforms and expects the same exit code and screen, whole with a
  // pinned clock, else but for clock fields; gives the emulated PC's outcome.
  Outcome RunBoth(const std::string& program, const std::string& keys, const std::string& args = "",
                  const std::string& clock = "") {
    const Outcome emulated = Run(Platform::kEmulated, program, keys, args, "", clock);
    const Outcome dos = Run(Platform::kDos, program, keys, args, "", clock);
    EXPECT_EQ(dos.exitCode, emulated.exitCode) << "DOS screen:\n" << dos.screen;
    if (clock.empty()) {
      EXPECT_EQ(WithoutClockFields(dos.screen), WithoutClockFields(emulated.screen));
    } else {
      EXPECT_EQ(dos.screen, emulated.screen);
    }
    return emulated;
  }

  void InstallOnBoth() {
    const std::string autoexec = "@ECHO OFF\r\nPATH C:\\DOS\r\nC:\\DOS\\MOUSE.COM\r\n";
    emulated_.WriteFile("AUTOEXEC.BAT", autoexec);
    dos_.WriteFile("AUTOEXEC.BAT", autoexec);
    // Install to C:\TAKTWERK, "Ja" to AUTOEXEC.BAT, "Ohne" info lines, the end box.
    ASSERT_EQ(RunBoth("A:\\INSTALLT.EXE", "I<Enter><Enter>JO<Enter>").exitCode, 0);
  }

  TestMachine emulated_, dos_;
};

// The keys PROBE.EXE reads (tests/dosbuild/probe), all but the last.
constexpr const char* kProbeKeys =
    "ab<Up><Mouse 16 8><Click>x<F1><F5><F10><Ctrl-A><Ctrl-Z><Ctrl-C>";

// The services' answers on their edges: files and directories, text lines, clock refusals,
// parameters, keys and mouse, windows, wrap and scroll (see tests/dosbuild/probe).
TEST_F(TwoPlatforms, ServicesAnswerAlike) {
  Outcome outcomes[2];
  std::string answers[2];
  for (Platform platform : {Platform::kEmulated, Platform::kDos}) {
    SCOPED_TRACE(NameOf(platform));
    const int i = platform == Platform::kEmulated ? 0 : 1;
    outcomes[i] = Run(platform, "A:\\PROBE.EXE", kProbeKeys + std::string("<Ctrl-C>"), "one two",
                      ProbeDiskOf(platform));
    EXPECT_EQ(outcomes[i].exitCode, 130) << outcomes[i].screen;  // the last Ctrl-C is Ctrl-Break
    answers[i] = ReadOnC(MachineOf(platform), "PROBE.TXT");
  }
  EXPECT_NE(answers[0].find("rename onto it: 5"), std::string::npos) << answers[0];
  EXPECT_NE(answers[0].find("mouse moved to: 116,56"), std::string::npos) << answers[0];
  EXPECT_NE(answers[0].find("function or Ctrl key: 68\r\nfunction or Ctrl key: 1\r\n"
                            "function or Ctrl key: 26\r\nfunction or Ctrl key: 3\r\n"),
            std::string::npos)
      << answers[0];
  EXPECT_EQ(answers[1], answers[0]);
  EXPECT_EQ(outcomes[1].screen, outcomes[0].screen);
}

TEST_F(TwoPlatforms, InstallFromTheDisk) {
  InstallOnBoth();
  for (const char* name : {"IC.DAT", "INSTALLT.EXE", "DEMOTW.EXE", "TAKTWERK.EXE", "JUSTAKT.EXE",
                           "JUSTAKT.ICO", "LIESMICH.TXT"}) {
    SCOPED_TRACE(name);
    for (Platform platform : {Platform::kEmulated, Platform::kDos}) {
      SCOPED_TRACE(NameOf(platform));
      EXPECT_EQ(ReadOnC(MachineOf(platform), std::string("TAKTWERK/") + name),
                HostFileText(DiskOf(platform) + "/" + name));
    }
  }
  for (const char* name : {"AUTOEXEC.BAT", "AUTOEXEC.COC", "TAKTWERK/TAKTWERK.DAT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadOnC(dos_, name), ReadOnC(emulated_, name));
  }
  EXPECT_EQ(ReadOnC(dos_, "TAKTWERK/TAKTWERK.DAT"), std::string(28, '\0'));
}

// A whole calibration on both platforms with the same clocks: the first step, the factor a week
// later, a correction a day after, the delay; after each step the records are the same bytes.
TEST_F(TwoPlatforms, FullCalibrationGivesTheSameRecords) {
  InstallOnBoth();
  auto record = [&](Platform platform) {
    return ReadOnC(MachineOf(platform), "TAKTWERK/TAKTWERK.DAT");
  };
  // What the corrector takes for the time of the last correction: DOSBox stamps a closed file
  // with the host's time, so both platforms get the stamp set from outside.
  auto stampBoth = [&](const char* utc) {
    const std::time_t at = testing_support::UtcSeconds(utc);
    const struct utimbuf times { at, at };
    for (Platform platform : {Platform::kEmulated, Platform::kDos}) {
      ASSERT_EQ(utime(FindOnC(MachineOf(platform), "TAKTWERK/TAKTWERK.DAT").c_str(), &times), 0);
    }
  };
  struct Step {
    const char* what;
    const char* program;
    const char* keys;
    const char* args;
    const char* clock;
    const char* lastCorrection;  // the stamp the record gets before the run, if any
    int stage;                   // after the run
  };
  const Step steps[] = {
      // The true time 09:00:30 and the date 02.05.1996, then the end box.
      {"first step", "C:\\TAKTWERK\\JUSTAKT.EXE", "r1o090030<Enter>02051996<Enter>o ", "",
       "1996-05-02 09:00:00", nullptr, 1},
      // Eight days later the clock is 30 seconds ahead.
      {"factor", "C:\\TAKTWERK\\JUSTAKT.EXE", "r2o085930<Enter>o ", "", "1996-05-10 09:00:00",
       nullptr, 2},
      {"correction", "C:\\TAKTWERK\\TAKTWERK.EXE", "", "/W=0", "1996-05-11 09:00:00",
       "1996-05-10 09:00:00", 2},
      // After that one step the clock is two seconds ahead.
      {"delay", "C:\\TAKTWERK\\JUSTAKT.EXE", "r3o090458<Enter>o ", "", "1996-05-11 09:05:00",
       nullptr, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.lastCorrection) stampBoth(step.lastCorrection);
    RunBoth(step.program, step.keys, step.args, step.clock);
    const std::string emulated = record(Platform::kEmulated);
    ASSERT_EQ(emulated.size(), common::kRecordSize);
    EXPECT_EQ(record(Platform::kDos), emulated);
    EXPECT_EQ(RecordOfFile(std::vector<uint8_t>(emulated.begin(), emulated.end())).calibrationStage,
              step.stage);
  }
  const std::string last = record(Platform::kEmulated);
  const common::CorrectionRecord calibrated =
      RecordOfFile(std::vector<uint8_t>(last.begin(), last.end()));
  EXPECT_NE(calibrated.driftFactor, 0);
  EXPECT_NE(calibrated.delayCorrection, 0);
}

// At the first start after the installation the corrector starts the calculator as a child and
// reports how it ended, with its information lines and with /OA (as AUTOEXEC.BAT has it), each
// row below the screen the calculator left.
TEST_F(TwoPlatforms, CorrectorStartsTheCalculator) {
  InstallOnBoth();
  for (const char* args : {"", "/OA"}) {
    SCOPED_TRACE(args);
    for (Platform platform : {Platform::kEmulated, Platform::kDos}) {  // as the installer left it
      std::ofstream(FindOnC(MachineOf(platform), "TAKTWERK/TAKTWERK.DAT"), std::ios::binary)
          << std::string(common::kRecordSize, '\0');
    }
    const Outcome outcome =
        RunBoth("C:\\TAKTWERK\\TAKTWERK.EXE", "r1o090030<Enter>02051996<Enter>o ", args,
                "1996-05-02 09:00:00");
    for (const char* row :
         {"...zur\u00fcck von Justakt.", "Justakt erfolgreich ausgef\u00fchrt."}) {
      EXPECT_NE(outcome.screen.find(row), std::string::npos) << outcome.screen;
    }
    EXPECT_EQ(ReadOnC(dos_, "TAKTWERK/TAKTWERK.DAT"), ReadOnC(emulated_, "TAKTWERK/TAKTWERK.DAT"));
  }
}

// A calculator that Ctrl-Break ends at its time entry has saved nothing: the corrector says so
// on both platforms, however DOS tells it how its child ended.
TEST_F(TwoPlatforms, CorrectorReportsACalculatorEndedByCtrlBreak) {
  InstallOnBoth();
  const Outcome outcome =
      RunBoth("C:\\TAKTWERK\\TAKTWERK.EXE", "r1o09<Ctrl-C> ", "/OA", "1996-05-02 09:00:00");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_NE(outcome.screen.find("Justakt wurde vorzeitig oder mit <esc>"), std::string::npos)
      << outcome.screen;
  EXPECT_EQ(ReadOnC(dos_, "TAKTWERK/TAKTWERK.DAT"), std::string(28, '\0'));
}

// The screen kit on DOS: the calculator's menus, entry fields and message boxes, the corrector's
// usage text and Ctrl-Break there, as far as a key script goes without saving anything.
TEST_F(TwoPlatforms, CalculatorAndCorrectorScreens) {
  InstallOnBoth();
  struct Row {
    const char* program;
    const char* keys;
    const char* args;
  };
  const Row rows[] = {
      {"C:\\TAKTWERK\\JUSTAKT.EXE", "", ""},
      {"C:\\TAKTWERK\\JUSTAKT.EXE", "<Down><Down>", ""},
      {"C:\\TAKTWERK\\JUSTAKT.EXE", "r", ""},
      {"C:\\TAKTWERK\\JUSTAKT.EXE", "r1o0900", ""},
      {"C:\\TAKTWERK\\JUSTAKT.EXE", "r1o090030<Enter>", ""},
      {"C:\\TAKTWERK\\JUSTAKT.EXE", "<Esc>", ""},
      {"C:\\TAKTWERK\\TAKTWERK.EXE", "", "/X"},
      {"C:\\TAKTWERK\\TAKTWERK.EXE", "<Ctrl-C>", "/X"},  // Ctrl-Break in a wait for any key
      {"C:\\TAKTWERK\\TAKTWERK.EXE", "", "/W=99"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.program) + " " + row.args + " keys " + row.keys);
    RunBoth(row.program, row.keys, row.args);
  }
  EXPECT_EQ(ReadOnC(dos_, "TAKTWERK/TAKTWERK.DAT"), std::string(28, '\0'));
}

// A calibrated corrector three days after its last correction: both platforms step the clock
// by the same correction and write the same record back.
TEST_F(TwoPlatforms, CorrectorOnAStage3Record) {
  const std::vector<uint8_t> bytes = RecordFileBytes(RecordBuilder()
                                                         .Stage(3)
                                                         .SetAt(2020, 1, 5, 8, 0)
                                                         .Count(12)
                                                         .Drift(2.0 / 1440)  // two seconds a day
                                                         .Delay(1.5));
  const std::string data(bytes.begin(), bytes.end());
  InstallOnBoth();
  for (Platform platform : {Platform::kEmulated, Platform::kDos}) {
    std::ofstream(FindOnC(MachineOf(platform), "TAKTWERK/TAKTWERK.DAT"), std::ios::binary) << data;
  }
  // The elapsed minutes must come out the same on both: the stamps are set three days back
  // from each run's start, early enough in a minute that the run stays in it.
  auto stampThreeDaysBack = [&](Platform platform) {
    while (std::time(nullptr) % 60 > 45)
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::time_t back = std::time(nullptr) / 2 * 2 - 3 * 86400;
    struct utimbuf times {
      back, back
    };
    utime(FindOnC(MachineOf(platform), "TAKTWERK/TAKTWERK.DAT").c_str(), &times);
  };
  stampThreeDaysBack(Platform::kEmulated);
  const Outcome emulated = Run(Platform::kEmulated, "C:\\TAKTWERK\\TAKTWERK.EXE", "", "/W=0");
  stampThreeDaysBack(Platform::kDos);
  const Outcome dos = Run(Platform::kDos, "C:\\TAKTWERK\\TAKTWERK.EXE", "", "/W=0");
  EXPECT_EQ(emulated.exitCode, 0) << emulated.screen;
  EXPECT_EQ(dos.exitCode, emulated.exitCode) << dos.screen;
  EXPECT_EQ(WithoutClockFields(dos.screen), WithoutClockFields(emulated.screen));
  const std::string written = ReadOnC(emulated_, "TAKTWERK/TAKTWERK.DAT");
  EXPECT_EQ(ReadOnC(dos_, "TAKTWERK/TAKTWERK.DAT"), written);
  ASSERT_EQ(written.size(), common::kRecordSize);
  const common::CorrectionRecord after =
      RecordOfFile(std::vector<uint8_t>(written.begin(), written.end()));
  EXPECT_EQ(after.correctionCount, 13);  // the clock was stepped
}

// What the launchers answer themselves: no such program, a key script that does not read.
TEST_F(TwoPlatforms, LauncherExits) {
  EXPECT_EQ(RunBoth("A:\\NONE.EXE", "").exitCode, 127);
  EXPECT_EQ(RunBoth("A:\\INSTALLT.EXE", "<Nope>").exitCode, 2);
}

// A timeout that is not a whole number of seconds in range is refused, not cut to another one.
TEST_F(TwoPlatforms, DosrunRefusesTimeoutsItCannotKeep) {
  for (const char* seconds : {"0", "-5", "3x", "", "4294967299", "99999999999999999999"}) {
    SCOPED_TRACE(std::string("--timeout \"") + seconds + "\"");
    const std::string command = ShellQuoted(DosBuild() + "/dosrun") + " --machine " +
                                ShellQuoted(dos_.dir()) + " run --timeout " + ShellQuoted(seconds) +
                                " 'C:\\NONE.EXE' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
  }
}

// <Until> waits in DOSBox for its clock as DOSBox started it, the host's local time (UTC here):
// the probe, which ends at once after its keys, ends no earlier than the time waited for. The
// time is the host's real one, a few seconds ahead, which <Until>'s rule carries over midnight.
// <Until> waits on the true time, DOSBox's clock as the run finds it (the host's local time), and
// lets the virtual time pass at once: an hour ahead, the calculator's clock line shows the PC clock
// an hour on (less the seconds that DOSBox takes to start), in no time.
TEST_F(TwoPlatforms, DosrunWaitsUntilTheTimeOfDay) {
  dos_.WriteFile("TAKTWERK/JUSTAKT.EXE", HostFileText(DiskOf(Platform::kDos) + "/JUSTAKT.EXE"));
  dos_.WriteFile("TAKTWERK/TAKTWERK.DAT", std::string(28, '\0'));
  const std::time_t now = std::time(nullptr), inAnHour = now + 3600, inTwoHours = now + 7200;
  std::tm local{}, later{};
  localtime_r(&inTwoHours, &later);
  localtime_r(&now, &local);
  if (local.tm_gmtoff != later.tm_gmtoff) {
    GTEST_SKIP() << "the host's summer time switches within two hours, and DOSBox's clock is the "
                    "host's local time";
  }
  localtime_r(&inAnHour, &local);
  char until[32];
  std::strftime(until, sizeof until, "<Until %H:%M:%S>", &local);
  // The <Wait> lets the clock line be drawn after the wait: a script that ends with the <Until>
  // may end the run at the very next look for a key, before the line shows the time.
  const Outcome outcome = Run(Platform::kDos, "C:\\TAKTWERK\\JUSTAKT.EXE",
                              until + std::string("<Wait 1500>"), "", "", "1996-05-10 10:00:00");
  EXPECT_EQ(outcome.exitCode, 124) << outcome.screen;
  const size_t at = outcome.screen.find("10.05.1996  ");
  ASSERT_NE(at, std::string::npos) << outcome.screen;
  const std::string shown = outcome.screen.substr(at + 12, 8);
  EXPECT_GE(shown, "10:59:30") << until << "\n" << outcome.screen;
  EXPECT_LE(shown, "11:00:02") << until << "\n" << outcome.screen;
}

// What the programs' key service cannot give is refused, not lost in a run that then hangs.
TEST_F(TwoPlatforms, DosrunRefusesKeysItCannotFeed) {
  for (const char* keys : {"<F11>", "a<F12>"}) {
    SCOPED_TRACE(keys);
    const std::string command = ShellQuoted(DosBuild() + "/dosrun") + " --machine " +
                                ShellQuoted(dos_.dir()) + " run --type " + ShellQuoted(keys) +
                                " 'C:\\NONE.EXE' 2>&1";
    const testing_support::CommandResult result = testing_support::RunCommand(command);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.output.find("cannot feed <F11> or <F12>"), std::string::npos) << result.output;
  }
}

TEST_F(TwoPlatforms, DosrunRefusesAKeyScriptThatIsAFolder) {
  const std::string command = ShellQuoted(DosBuild() + "/dosrun") + " --machine " +
                              ShellQuoted(dos_.dir()) + " run --keys " + ShellQuoted(dos_.dir()) +
                              " 'C:\\NONE.EXE' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST_F(TwoPlatforms, DosrunHelpNamesTheOptionsAndExitStatuses) {
  const testing_support::CommandResult help = testing_support::RunCommand(
      ShellQuoted(DosBuild() + "/dosrun") + " --help", /*withStderr=*/false);
  EXPECT_EQ(help.status, 0);
  for (const char* word : {"dosrun [--machine DIR] [--mount X=HOSTDIR]... run", "--type", "--keys",
                           "--screen", "--clock", "--timeout", ".local/share/taktwerk/machine",
                           "124", "125", "126", "127", "130"}) {
    SCOPED_TRACE(word);
    EXPECT_NE(help.output.find(word), std::string::npos);
  }
}

TEST_F(TwoPlatforms, DemoFirstScreens) {
  for (const char* keys : {"", " ", "  ", "   "}) {
    SCOPED_TRACE(std::string("keys \"") + keys + "\"");
    EXPECT_EQ(RunBoth("A:\\DEMOTW.EXE", keys).exitCode, 124);
  }
}

TEST_F(TwoPlatforms, ReadmePager) {
  for (const char* keys : {"L", "L<PgDn>", "L<PgDn><PgDn><Down>", "L<End>", "L<Esc>"}) {
    SCOPED_TRACE(keys);
    RunBoth("A:\\INSTALLT.EXE", keys);
  }
}

}  // namespace
