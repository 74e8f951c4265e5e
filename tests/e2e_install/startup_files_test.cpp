// Start-up files as DOS 6 users wrote them, each with the corrector's call put in by the
// installer's own rules, booted headless through `pc boot`: the corrector runs in every one,
// once, and the start shows only the messages that DOS shows for it.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/autoexec_rules.h"
#include "tests/support/records.h"
#include "tests/support/screen_text.h"
#include "tests/support/shell.h"
#include "tests/support/test_machine.h"

namespace {

using testing_support::HostFileText;
using testing_support::TestMachine;

struct StartupFiles {
  const char* name;
  const char* config;                 // C:\CONFIG.SYS
  const char* autoexec;               // C:\AUTOEXEC.BAT before the installer's block
  std::vector<std::string> messages;  // the rows of the start's screen that hold a message
};

// An escape sequence shown as text ("←[1;33m") is as wrong as a message.
const char* const kMessageMarks[] = {"nicht gefunden",  "Fehler", "kann nicht",
                                     "Ung\xC3\xBCltig", "fehlt",  "Kein Platz",
                                     "\xE2\x86\x90["};

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The file as the installer rewrites it, with the corrector in C:\TAKTWERK and quiet (/OA).
std::string WithCorrector(const std::string& autoexec) {
  installer::TextReader scanReader = installer::MemoryText(Bytes(autoexec));
  const installer::AutoexecScan scan = installer::ScanAutoexec(scanReader);
  installer::TextReader copyReader = installer::MemoryText(Bytes(autoexec));
  const installer::AutoexecBuffer buffer =
      installer::FillAutoexecBuffer(copyReader, scan.insertAfter);
  const std::vector<uint8_t> composed =
      installer::ComposeAutoexec(buffer, installer::InsertedBlock("c:\\taktwerk", true));
  return {composed.begin(), composed.end()};
}

std::vector<std::string> MessageRows(const std::string& screen) {
  std::vector<std::string> rows;
  size_t start = 0;
  while (start < screen.size()) {
    size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    const std::string row = screen.substr(start, end - start);
    for (const char* mark : kMessageMarks) {
      if (row.find(mark) != std::string::npos) {
        rows.push_back(row);
        break;
      }
    }
    start = end + 1;
  }
  return rows;
}

class StartupFilesTest : public ::testing::Test {
 protected:
  testing_support::PcOutcome Pc(const TestMachine& machine, const std::string& arguments) {
    return testing_support::RunPc(machine, arguments);
  }
  static std::string Screen(const TestMachine& machine) {
    return HostFileText(machine.dir() + "/screen.txt");
  }

  // Two starts of a machine with these files, a day apart: what the first one makes must not
  // trouble the next.
  void BootTwice(const StartupFiles& c) {
    SCOPED_TRACE(c.name);
    TestMachine machine;
    machine.WriteFile("CONFIG.SYS", c.config);
    machine.WriteFile("AUTOEXEC.BAT", WithCorrector(c.autoexec));
    machine.WriteFile("START2.BAT", "@ECHO Start zwei\r\n");
    machine.MakeDir("TAKTWERK");
    // The disk's files, not the debug information that an optimised build keeps beside them.
    for (const auto& file : std::filesystem::directory_iterator(testing_support::DistDir())) {
      if (!file.is_regular_file()) continue;
      std::filesystem::copy_file(file.path(),
                                 machine.HostPath("TAKTWERK/" + file.path().filename().string()));
    }
    // Calibrated, three steps done: each start's quiet corrector takes one more.
    const common::CorrectionRecord record = testing_support::RecordBuilder()
                                                .Stage(3)
                                                .SetAt(1996, 3, 1, 8, 0)
                                                .Count(3)
                                                .Drift(14.0 / 1447)
                                                .Delay(0.4);
    machine.WriteFile("TAKTWERK/TAKTWERK.DAT", testing_support::RecordFileBytes(record));
    // Its stamp is the time of the last correction, the day before the PC clock below.
    const struct timespec stamp[2] = {
        {0, UTIME_OMIT},
        {static_cast<time_t>(testing_support::UtcSeconds("1996-03-05 07:45:00")), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, machine.HostPath("TAKTWERK/TAKTWERK.DAT").c_str(), stamp, 0), 0);
    ASSERT_EQ(Pc(machine, "clock set '1996-03-06 07:52:10'").status, 0);
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(start);
      // Each start the next morning, so that the corrector has a step to take.
      const auto boot = Pc(machine, "boot --after 1d --headless --no-prompt --screen '" +
                                        machine.dir() + "/screen.txt'");
      ASSERT_EQ(boot.status, 0) << boot.err << Screen(machine);
      EXPECT_EQ(
          testing_support::RecordOfFile(machine.ReadFile("TAKTWERK/TAKTWERK.DAT")).correctionCount,
          3 + start)
          << Screen(machine);
      EXPECT_EQ(MessageRows(Screen(machine)), c.messages) << Screen(machine);
    }
  }
};

TEST_F(StartupFilesTest, TheCorrectorRunsFromEveryOne) {
  const StartupFiles cases[] = {
      {"the plain start of a German DOS PC",
       "FILES=30\r\nBUFFERS=20\r\nCOUNTRY=049,437,C:\\DOS\\COUNTRY.SYS\r\n",
       "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS\r\nSET TEMP=C:\\DOS\r\n",
       {}},
      {"a menu, GOTO %CONFIG%, Windows that is not there",
       "[MENU]\r\nMENUITEM=WIN, Windows 3.11\r\nMENUITEM=DOS, Nur DOS\r\nMENUDEFAULT=WIN,5\r\nMENUCOLOR=15,1\r\n"
       "[COMMON]\r\nFILES=40\r\nBUFFERS=30\r\nDOS=HIGH,UMB\r\n"
       "[WIN]\r\nSTACKS=9,256\r\n[DOS]\r\nDEVICEHIGH=C:\\DOS\\ANSI.SYS\r\n",
       "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\WINDOWS;C:\\DOS\r\nSET TEMP=C:\\DOS\r\nGOTO %CONFIG%\r\n"
       ":WIN\r\nLH C:\\DOS\\MOUSE.COM\r\nWIN\r\nGOTO ENDE\r\n:DOS\r\nLH C:\\DOS\\MOUSE.COM\r\n:ENDE\r\n",
       {"Befehl oder Dateiname nicht gefunden.", "Befehl oder Dateiname nicht gefunden."}},
      {"a submenu and INCLUDE",
       "[MENU]\r\nSUBMENU=NETZ, Mit Netz\r\nMENUITEM=DOS, Nur DOS\r\nMENUDEFAULT=NETZ,0\r\n"
       "[NETZ]\r\nMENUITEM=NOVELL, Novell\r\nMENUDEFAULT=NOVELL,0\r\n"
       "[BASIS]\r\nFILES=30\r\nLASTDRIVE=Z\r\n[NOVELL]\r\nINCLUDE=BASIS\r\n[DOS]\r\nINCLUDE=BASIS\r\n",
       "@ECHO OFF\r\nIF \"%CONFIG%\"==\"NOVELL\" GOTO NETZ\r\nGOTO ENDE\r\n:NETZ\r\nSET NETZ=ja\r\n:ENDE\r\n",
       {}},
      {"BREAK ON, VERIFY, LH lines with their switches, drivers and programs that are not there",
       "DEVICE=C:\\DOS\\HIMEM.SYS\r\nDEVICE=C:\\DOS\\EMM386.EXE NOEMS\r\nDOS=HIGH,UMB\r\nFILES=30\r\n"
       "SHELL=C:\\COMMAND.COM C:\\ /E:512 /P\r\n",
       "@ECHO OFF\r\nBREAK ON\r\nVERIFY OFF\r\nCHCP 437\r\nLH /L:1,5000 C:\\DOS\\DOSKEY.COM\r\n"
       "LOADHIGH C:\\DOS\\SMARTDRV.EXE 2048\r\nKEYB GR,,C:\\DOS\\KEYBOARD.SYS\r\nPATH C:\\DOS\r\n",
       {"Fehlerhafte oder fehlende Datei: C:\\DOS\\HIMEM.SYS", "Fehler in CONFIG.SYS, Zeile 1",
        "Fehlerhafte oder fehlende Datei: C:\\DOS\\EMM386.EXE", "Fehler in CONFIG.SYS, Zeile 2",
        "Befehl oder Dateiname nicht gefunden.", "Befehl oder Dateiname nicht gefunden."}},
      {"a German DOS 6.22 PC after MEMMAKER, CTTY NUL around a noisy line",
       "DEVICE=C:\\DOS\\HIMEM.SYS\r\nDEVICE=C:\\DOS\\EMM386.EXE NOEMS\r\nBUFFERS=15,0\r\nFILES=40\r\n"
       "DOS=HIGH,UMB\r\nLASTDRIVE=E\r\nFCBS=4,0\r\nDEVICEHIGH SIZE=1240 C:\\DOS\\ANSI.SYS\r\n"
       "DRIVPARM=/D:1 /F:2\r\nCOUNTRY=049,850,C:\\DOS\\COUNTRY.SYS\r\n"
       "SHELL=C:\\DOS\\COMMAND.COM C:\\DOS\\  /E:1024 /p\r\nSTACKS=9,256\r\n",
       "LH /L:0;1,45456 /S C:\\DOS\\SMARTDRV.EXE /X\r\n@ECHO OFF\r\nPROMPT $p$g\r\nPATH C:\\DOS\r\n"
       "SET TEMP=C:\\DOS\r\nCTTY NUL\r\nMODE CON CODEPAGE PREPARE=((850) C:\\DOS\\EGA.CPI)\r\nCTTY CON\r\n"
       "LH /L:1,6384 KEYB GR,,C:\\DOS\\KEYBOARD.SYS\r\nLH /L:1,16928 C:\\DOS\\MOUSE.COM /Y\r\n"
       "FOR %%A IN (1 2) DO CALL C:\\START2.BAT\r\n",
       // The corrector (before the FOR line) leaves the cursor three rows up, as it does on any
       // screen: START2's lines fall on the first two of the messages.
       {"Fehlerhafte oder fehlende Datei: C:\\DOS\\HIMEM.SYS", "Fehler in CONFIG.SYS, Zeile 1",
        "Fehlerhafte oder fehlende Datei: C:\\DOS\\EMM386.EXE", "Fehler in CONFIG.SYS, Zeile 2",
        "Start zweir Dateiname nicht gefunden.", "Start zweir Dateiname nicht gefunden.",
        "Befehl oder Dateiname nicht gefunden."}},
      {"an EXIT at its end, before the corrector",
       "FILES=30\r\n",
       "@ECHO OFF\r\nPROMPT $P$G\r\nC:\\DOS\\SMARTDRV.EXE\r\nEXIT\r\n",
       {"Befehl oder Dateiname nicht gefunden."}},
      {"echo on, a called batch file, SET from CONFIG.SYS",
       "SET WILLKOMMEN=Hallo\r\nBUFFERS=20\r\n",
       "PROMPT $P$G\r\nCALL C:\\START2.BAT\r\nECHO %WILLKOMMEN%\r\n",
       {}},
      {"IF EXIST dir\\NUL, at every start",
       "FILES=30\r\n",
       "@ECHO OFF\r\nIF NOT EXIST C:\\TEMP\\NUL MD C:\\TEMP\r\nSET TEMP=C:\\TEMP\r\n",
       {}},
      {"a CHOICE boot menu with a timeout and an ERRORLEVEL ladder",
       "FILES=30\r\nBUFFERS=20\r\n",
       "@ECHO OFF\r\nPATH C:\\DOS\r\nCHOICE /C:JN /T:N,5 Mit Netz starten\r\nIF ERRORLEVEL 2 GOTO OHNE\r\n"
       "IF ERRORLEVEL 1 GOTO NETZ\r\nECHO Fehler: keine Wahl\r\n:NETZ\r\nSET START=NETZ\r\nGOTO ENDE\r\n"
       ":OHNE\r\nSET START=OHNE\r\n:ENDE\r\nIF NOT \"%START%\"==\"OHNE\" ECHO Fehler: %START%\r\n",
       {}},
      {"a FOR clean-up over a path",
       "FILES=30\r\n",
       "@ECHO OFF\r\nIF NOT EXIST C:\\TEMP\\NUL MD C:\\TEMP\r\nECHO alt> C:\\TEMP\\ALT1.TMP\r\n"
       "ECHO alt> C:\\TEMP\\ALT2.TMP\r\nFOR %%F IN (C:\\TEMP\\*.TMP) DO DEL %%F\r\n"
       "IF EXIST C:\\TEMP\\ALT1.TMP ECHO Fehler: ALT1.TMP ist noch da\r\n",
       {}},
      {"a colour prompt under ANSI.SYS",
       "DEVICEHIGH=C:\\DOS\\ANSI.SYS\r\nFILES=30\r\n",
       "@ECHO OFF\r\nPROMPT $E[1;33;44m$P$G$E[0m\r\nPATH C:\\DOS\r\nECHO ON\r\nREM bunt\r\n@ECHO OFF\r\n",
       {}},
      {"DOSKEY in AUTOEXEC.BAT, with a macro",
       "FILES=30\r\n",
       "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS\r\nLH DOSKEY /INSERT\r\nDOSKEY LS=DIR /W $*\r\n",
       {}},
      {"COMMAND /C in a batch file",
       "SHELL=C:\\DOS\\COMMAND.COM C:\\DOS\\ /P\r\n",
       "@ECHO OFF\r\nPATH C:\\DOS\r\nSET TEMP=C:\\DOS\r\nCOMMAND /C C:\\START2.BAT\r\n"
       "%COMSPEC% /C ECHO innen\r\nCOMMAND /E:1024 /C CHOICE /C:AB /T:B,0 /N\r\n"
       "IF NOT ERRORLEVEL 2 ECHO Fehler: nicht B\r\n",
       {}},
      {"a SET beyond /E:256",
       "SHELL=C:\\COMMAND.COM C:\\ /E:256 /P\r\n",
       "@ECHO OFF\r\nPATH C:\\DOS\r\n"
       "SET V1=1234567890123456789012345678901234567890123456789012345678901234567890\r\n"
       "SET V2=1234567890123456789012345678901234567890123456789012345678901234567890\r\n"
       "SET V3=1234567890123456789012345678901234567890123456789012345678901234567890\r\n"
       "SET V4=1234567890123456789012345678901234567890123456789012345678901234567890\r\n"
       "SET V5=1234567890123456789012345678901234567890123456789012345678901234567890\r\n"
       "SET V6=1234567890123456789012345678901234567890123456789012345678901234567890\r\n"
       "IF \"%V3%\"==\"\" SET TEMP=C:\\DOS\r\nIF \"%TEMP%\"==\"\" ECHO Fehler: kein TEMP\r\n",
       // COMSPEC and PATH take 36 bytes, each V 74: two fit, TEMP fits where V3 did not.
       {"Kein Platz mehr im Umgebungsbereich", "Kein Platz mehr im Umgebungsbereich",
        "Kein Platz mehr im Umgebungsbereich", "Kein Platz mehr im Umgebungsbereich"}},
  };
  for (const StartupFiles& c : cases) BootTwice(c);
}

}  // namespace
