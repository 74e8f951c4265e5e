// The two platforms held together: the same scenarios on the emulated PC (`pc`, the Linux build's
// disk) and in DOSBox (`dosrun`, the DOS build's disk) give the same files, records and screens.
// DOSBox keeps neither a set time across its starts nor the stamps set on files, and its clock
// is the host's: clock fields on the screen are left out of the comparisons, and so are stamps.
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
#include "tests/support/records.h"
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

std::string DosBuild() { return TAKTWERK_DOS_BUILD; }

std::string DiskOf(Platform platform) {
  return platform == Platform::kEmulated ? testing_support::DistDir() : DosBuild() + "/dist";
}

// The disk of PROBE.EXE, the tests' own program.
std::string ProbeDiskOf(Platform platform) {
  return (platform == Platform::kEmulated ? testing_support::BuildDir() : DosBuild()) + "/probe-disk";
}

// The host file of a DOS path below C:\ ("TAKTWERK/TAKTWERK.DAT"), names compared without
// regard to case as DOS does; empty when there is none.
std::string FindOnC(const TestMachine& machine, const std::string& relative) {
  fs::path at = fs::path(machine.dir()) / "C";
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string part = relative.substr(start, end - start);
    bool found = false;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(at, ec)) {
      if (strcasecmp(entry.path().filename().c_str(), part.c_str()) == 0) {
        at = entry.path();
        found = true;
        break;
      }
    }
    if (!found) return {};
    start = end + 1;
  }
  return at.string();
}

std::string ReadOnC(const TestMachine& machine, const std::string& relative) {
  const std::string path = FindOnC(machine, relative);
  return path.empty() ? "(missing " + relative + ")" : HostFileText(path);
}

// Dates and times on the screen come from the clock, which the platforms cannot share: the
// digits of every "dd.dd.dddd" and "dd:dd" (with ":dd" and ".dd" after it) become '#'.
std::string WithoutClockFields(std::string screen) {
  auto digitsAt = [&](size_t at, size_t count) {
    if (at + count > screen.size()) return false;
    for (size_t i = at; i < at + count; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(screen[i]))) return false;
    }
    return true;
  };
  auto mask = [&](size_t at, size_t count) { screen.replace(at, count, count, '#'); };
  for (size_t i = 0; i < screen.size(); ++i) {
    if (digitsAt(i, 2) && i + 10 <= screen.size() && screen[i + 2] == '.' && digitsAt(i + 3, 2) &&
        screen[i + 5] == '.' && digitsAt(i + 6, 4)) {
      mask(i, 2), mask(i + 3, 2), mask(i + 6, 4);
      i += 9;
    } else if (digitsAt(i, 2) && i + 5 <= screen.size() && screen[i + 2] == ':' && digitsAt(i + 3, 2)) {
      mask(i, 2), mask(i + 3, 2);
      i += 4;
      while (i + 3 < screen.size() + 1 && (screen[i + 1] == ':' || screen[i + 1] == '.') &&
             digitsAt(i + 2, 2)) {
        mask(i + 2, 2);
        i += 3;
      }
    }
  }
  return screen;
}

struct Outcome {
  int exitCode = -1;
  std::string screen;
};

class TwoPlatforms : public ::testing::Test {
 protected:
  void SetUp() override {
    if (DosBuild().empty()) GTEST_SKIP() << "DOS build not tested: " << TAKTWERK_DOS_MISSING;
    // Both clocks start from the host's local time and DOSBox reads file stamps in it: one zone.
    setenv("TZ", "UTC", 1);
    tzset();
  }

  TestMachine& MachineOf(Platform platform) {
    return platform == Platform::kEmulated ? emulated_ : dos_;
  }

  Outcome Run(Platform platform, const std::string& program, const std::string& keys,
              const std::string& args = "", const std::string& disk = "") {
    TestMachine& machine = MachineOf(platform);
    const std::string keyFile = machine.dir() + "/keys.txt";
    const std::string screenFile = machine.dir() + "/screen.txt";
    std::ofstream(keyFile, std::ios::binary) << keys;
    fs::remove(screenFile);
    const std::string tool = platform == Platform::kEmulated ? testing_support::BuildDir() + "/pc"
                                                             : DosBuild() + "/dosrun";
    const std::string command = ShellQuoted(tool) + " --machine " + ShellQuoted(machine.dir()) + " --mount " +
                                ShellQuoted("A=" + (disk.empty() ? DiskOf(platform) : disk)) +
                                " run --keys " + ShellQuoted(keyFile) +
                                " --screen " + ShellQuoted(screenFile) + " " + ShellQuoted(program) + " " +
                                args + " >" + ShellQuoted(machine.dir() + "/run.out") + " 2>&1";
    Outcome outcome;
    const int status = std::system(command.c_str());
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    outcome.screen = HostFileText(screenFile);
    return outcome;
  }

  // Runs the same on both platforms and expects the same exit code and screen (but for clock
  // fields); gives the emulated PC's outcome.
  Outcome RunBoth(const std::string& program, const std::string& keys, const std::string& args = "") {
    const Outcome emulated = Run(Platform::kEmulated, program, keys, args);
    const Outcome dos = Run(Platform::kDos, program, keys, args);
    EXPECT_EQ(dos.exitCode, emulated.exitCode) << "DOS screen:\n" << dos.screen;
    EXPECT_EQ(WithoutClockFields(dos.screen), WithoutClockFields(emulated.screen));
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

// The keys PROBE.EXE reads (tests/dos/probe), all but the last.
constexpr const char* kProbeKeys = "ab<Up><Mouse 16 8><Click>x<F1><F5><F10><Ctrl-A><Ctrl-Z><Ctrl-C>";

// The services' answers on their edges: files and directories, text lines, clock refusals,
// parameters, keys and mouse, windows, wrap and scroll (see tests/dos/probe).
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

TEST_F(TwoPlatforms, FirstCalibration) {
  InstallOnBoth();
  // The true time 09:00:30 and the date 02.05.1996, then the end box.
  RunBoth("C:\\TAKTWERK\\JUSTAKT.EXE", "r1o090030<Enter>02051996<Enter>o ");
  const std::string emulated = ReadOnC(emulated_, "TAKTWERK/TAKTWERK.DAT");
  const std::string dos = ReadOnC(dos_, "TAKTWERK/TAKTWERK.DAT");
  ASSERT_EQ(emulated.size(), common::kRecordSize);
  ASSERT_EQ(dos.size(), common::kRecordSize);
  constexpr size_t kSetTimeBytes = 12;  // setYear .. setSecond
  EXPECT_EQ(dos.substr(kSetTimeBytes), emulated.substr(kSetTimeBytes));
  const common::CorrectionRecord record =
      RecordOfFile(std::vector<uint8_t>(dos.begin(), dos.end()));
  EXPECT_EQ(record.calibrationStage, 1);
  EXPECT_EQ(record.setHour, 9);
  EXPECT_EQ(record.setDay, 2);
}

// At the first start after the installation the corrector starts the calculator as a child
// (outside 23:55 to 00:05, on both platforms alike) and reports how it ended.
TEST_F(TwoPlatforms, CorrectorStartsTheCalculator) {
  InstallOnBoth();
  const std::time_t now = std::time(nullptr);
  const Outcome outcome = RunBoth("C:\\TAKTWERK\\TAKTWERK.EXE", "r1o090030<Enter>02051996<Enter>o ");
  const int minuteOfDay = static_cast<int>(now % 86400 / 60);
  if (minuteOfDay > 6 && minuteOfDay < 23 * 60 + 54) {
    EXPECT_NE(outcome.screen.find("Justakt erfolgreich ausgef\u00fchrt."), std::string::npos)
        << outcome.screen;
  }
  constexpr size_t kSetTimeBytes = 12;
  EXPECT_EQ(ReadOnC(dos_, "TAKTWERK/TAKTWERK.DAT").substr(kSetTimeBytes),
            ReadOnC(emulated_, "TAKTWERK/TAKTWERK.DAT").substr(kSetTimeBytes));
}

// The screen kit on DOS: the calculator's menus, entry fields and message boxes, the corrector's
// usage text, as far as a key script goes without saving anything.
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
    while (std::time(nullptr) % 60 > 45) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::time_t back = std::time(nullptr) / 2 * 2 - 3 * 86400;
    struct utimbuf times {back, back};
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
TEST_F(TwoPlatforms, DosrunWaitsUntilTheTimeOfDay) {
  const auto ahead = std::chrono::system_clock::now() + std::chrono::seconds(4);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(ahead);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char until[32];
  std::strftime(until, sizeof until, "<Until %H:%M:%S>", &utc);
  const Outcome outcome = Run(Platform::kDos, "A:\\PROBE.EXE", until + std::string(kProbeKeys) + "y",
                              "one two", ProbeDiskOf(Platform::kDos));
  EXPECT_EQ(outcome.exitCode, 7) << outcome.screen;
  // The timer's tick is 55 ms; the time waited for is a whole second.
  const auto waitedFor = std::chrono::system_clock::from_time_t(seconds);
  EXPECT_GE(std::chrono::system_clock::now(), waitedFor - std::chrono::milliseconds(60));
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
  const std::string command = ShellQuoted(DosBuild() + "/dosrun") + " --machine " + ShellQuoted(dos_.dir()) +
                              " run --keys " + ShellQuoted(dos_.dir()) + " 'C:\\NONE.EXE' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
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
