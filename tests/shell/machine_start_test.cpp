// The machine's start (COMMAND /P): CONFIG.SYS with its menu and settings, F5 and F8, then
// AUTOEXEC.BAT. The screens are those the start leaves (the menu clears itself once chosen).
#include "tests/shell/shell_fixture.h"
#include "tests/support/screen_text.h"

namespace {

using shell_testing::Rows;
using shell_testing::ShellTest;
using testing_support::Golden;

struct StartCase {
  const char* name;
  const char* config;    // C:\CONFIG.SYS; nullptr: none
  const char* autoexec;  // C:\AUTOEXEC.BAT
  const char* keys;
  const char* screen;
};

class MachineStartTest : public ShellTest {
 protected:
  void RunCases(const std::vector<StartCase>& cases) {
    for (const StartCase& c : cases) {
      SCOPED_TRACE(c.name);
      std::remove(machine.HostPath("CONFIG.SYS").c_str());
      if (c.config) machine.WriteFile("CONFIG.SYS", c.config);
      machine.WriteFile("AUTOEXEC.BAT", c.autoexec);
      const platform::RunResult result = Run({"/P", "/N"}, c.keys);
      EXPECT_EQ(result.exitCode, 0);
      EXPECT_EQ(Rows(result), Golden(c.screen));
    }
  }
};

const char kMenu[] =
    "[MENU]\r\nMENUITEM=WIN, Windows 3.11\r\nMENUITEM=DOS, Nur DOS\r\nSUBMENU=NETZ, Mit Netz\r\nMENUDEFAULT=WIN,5\r\n"
    "[NETZ]\r\nMENUITEM=NOVELL, Novell\r\nMENUITEM=LANMAN, LAN Manager\r\nMENUDEFAULT=LANMAN\r\n"
    "[COMMON]\r\nFILES=30\r\n"
    "[WIN]\r\nSET WO=Windows\r\n[DOS]\r\nSET WO=DOS\r\n[NOVELL]\r\nSET WO=Novell\r\n[LANMAN]\r\nSET WO=LanMan\r\n";
const char kShowConfig[] = "@ECHO %CONFIG% %WO%\r\n";

TEST_F(MachineStartTest, TheMenuTakesItsDefaultOrTheChoiceOfTheKeys) {
  RunCases({
      {"the default when no key comes", kMenu, kShowConfig, "", R"(
WIN Windows|
)"},
      {"a number and Enter", kMenu, kShowConfig, "2<Enter>", R"(
DOS DOS|
)"},
      {"the arrows", kMenu, kShowConfig, "<Down><Down><Up><Enter>", R"(
DOS DOS|
)"},
      {"a submenu, with its own default", kMenu, kShowConfig, "3<Enter><Enter>", R"(
LANMAN LanMan|
)"},
      {"keys that choose nothing", kMenu, kShowConfig, "9x<Right><Enter>", R"(
WIN Windows|
)"},
      // The first <Wait> passes at "MS-DOS wird gestartet...".
      {"the countdown takes the default", kMenu, kShowConfig, "<Wait 2000><Wait 6000>2<Enter>", R"(
WIN Windows|
)"},
      // Five seconds, and a key just after the fifth (the clock reads in hundredths) is too late.
      {"the countdown ends at its last second", kMenu, kShowConfig,
       "<Wait 2000><Wait 5010>2<Enter>", R"(
WIN Windows|
)"},
      {"a key in its last second still counts", kMenu, kShowConfig,
       "<Wait 2000><Wait 4900>2<Enter>", R"(
DOS DOS|
)"},
      {"a key before its end stops it", kMenu, kShowConfig,
       "<Wait 2000><Wait 3000>2<Wait 9000><Enter>", R"(
DOS DOS|
)"},
      {"a timeout of 0 takes the default at once",
       "[MENU]\r\nMENUITEM=A\r\nMENUITEM=B\r\nMENUDEFAULT=B,0\r\n[A]\r\n[B]\r\n", kShowConfig, "",
       R"(
MS-DOS wird gestartet...|
|
B|
)"},
      {"items of blocks that are not there are left out",
       "[MENU]\r\nMENUITEM=FEHLT,Ohne Block\r\nMENUITEM=DOS\r\nMENUITEM=WIN\r\n[DOS]\r\n[WIN]\r\n",
       kShowConfig, "2<Enter>", R"(
WIN|
)"},
      {"without a menu no CONFIG", "FILES=30\r\n[WIN]\r\nSET WO=nie\r\n",
       "@ECHO [%CONFIG%] [%WO%]\r\n", "", R"(
MS-DOS wird gestartet...|
|
[] []|
)"},
  });
}

// Submenus whose defaults lead to each other: back at a menu that a default passed through, the
// start waits for a key there, its countdown gone; without keys to come it takes that default.
TEST_F(MachineStartTest, SubmenusThatLeadToEachOtherEndAtAKey) {
  const auto chain = [](const char* seconds) {
    return std::string("[MENU]\r\nSUBMENU=ZWEI, Zweites Men\x81\r\nMENUITEM=EINS, Eins\r\n") +
           "MENUDEFAULT=ZWEI," + seconds + "\r\n[ZWEI]\r\nSUBMENU=MENU, Erstes Men\x81\r\n" +
           "MENUITEM=EINS, Eins\r\nMENUDEFAULT=MENU," + seconds + "\r\n[EINS]\r\nSET WO=eins\r\n";
  };
  const std::string loop = chain("0");
  const std::string counting = chain("5");
  RunCases({
      {"no keys", loop.c_str(), kShowConfig, "", R"(
ZWEI|
)"},
      {"a key at the menu it came back to", loop.c_str(), kShowConfig, "2<Enter>", R"(
EINS eins|
)"},
      {"no countdown there", counting.c_str(), kShowConfig,
       "<Wait 2000><Wait 6000><Wait 6000><Wait 600000>2<Enter>", R"(
EINS eins|
)"},
      {"back after a key", counting.c_str(), kShowConfig,
       "<Wait 2000><Enter><Wait 6000><Wait 600000>2<Enter>", R"(
EINS eins|
)"},
      {"F5 there", loop.c_str(), kShowConfig, "<Wait 2000><F5>", R"(
MS-DOS umgeht die Dateien CONFIG.SYS und AUTOEXEC.BAT.|
)"},
      {"F8 there", loop.c_str(), kShowConfig, "<Wait 2000><F8>2<Enter>jjj", R"(
SET WO=eins [J,N]? j|
AUTOEXEC.BAT verarbeiten [J,N]? j|
@ECHO %CONFIG% %WO% [J,N]? j|
EINS eins|
)"},
  });
}

TEST_F(MachineStartTest, SettingsAreTakenAndFaultsReportedWithTheirLine) {
  machine.MakeDir("DOS");
  machine.WriteFile("DOS/HIMEM.SYS", "");
  machine.WriteFile("DOS/COUNTRY.SYS", "");
  RunCases({
      {"the usual settings",
       "FILES=30\r\nBUFFERS=20\r\nDOS=HIGH,UMB\r\nLASTDRIVE=Z\r\nSTACKS=9,256\r\n"
       "COUNTRY=049,437,C:\\DOS\\COUNTRY.SYS\r\nDEVICE=C:\\DOS\\HIMEM.SYS\r\nDEVICEHIGH /L:1 =C:\\DOS\\HIMEM.SYS\r\n"
       "NUMLOCK=ON\r\nFCBS=4,0\r\nSWITCHES=/F\r\n",
       "@ECHO weiter\r\n", "", R"(
MS-DOS wird gestartet...|
|
weiter|
)"},
      {"environment, shell and break",
       "SET TEMP=C:\\TEMP\r\nSHELL=C:\\DOS\\COMMAND.COM C:\\DOS\\ /E:512 /P\r\nBREAK=ON\r\n",
       "@ECHO %TEMP% %COMSPEC%\r\n@BREAK\r\n", "", R"(
MS-DOS wird gestartet...|
|
C:\TEMP C:\DOS\COMMAND.COM|
BREAK ist eingeschaltet|
)"},
      {"missing files, unknown lines, bad values",
       "DEVICE=C:\\DOS\\EMM386.EXE NOEMS\r\nFILES=30\r\nWIN\r\n"
       "INSTALL=C:\\DOS\\SHARE.EXE\r\nBUFFERS=viele\r\n[MENU]\r\nMENUITEM=X\r\n[X]\r\nINCLUDE=FEHLT\r\n"
       "COUNTRY=049,850,C:\\COUNTRY.SYS\r\n",
       "@ECHO weiter\r\n", "", R"(
Fehlerhafte oder fehlende Datei: C:\DOS\EMM386.EXE|
Fehler in CONFIG.SYS, Zeile 1|
Unbekannter Befehl in CONFIG.SYS|
Fehler in CONFIG.SYS, Zeile 3|
Fehlerhafte oder fehlende Datei: C:\DOS\SHARE.EXE|
Fehler in CONFIG.SYS, Zeile 4|
Fehler in CONFIG.SYS, Zeile 5|
Fehler in CONFIG.SYS, Zeile 9|
Fehlerhafte oder fehlende Datei: C:\COUNTRY.SYS|
Fehler in CONFIG.SYS, Zeile 10|
weiter|
)"},
      {"a line with ? asks", "SET A=1\r\nSET? B=2\r\nDEVICE?=C:\\FEHLT.SYS\r\nBREAK ?=ON\r\n",
       "@ECHO %A%%B%\r\n@BREAK\r\n", "nnj", R"(
MS-DOS wird gestartet...|
|
SET B=2 [J,N]? n|
DEVICE=C:\FEHLT.SYS [J,N]? n|
BREAK =ON [J,N]? j|
1|
BREAK ist eingeschaltet|
)"},
      {"no CONFIG.SYS", nullptr, "@ECHO weiter\r\n", "", R"(
MS-DOS wird gestartet...|
|
weiter|
)"},
  });
}

TEST_F(MachineStartTest, F5SkipsBothFilesAndF8AsksLineByLine) {
  const char* config = "SET A=1\r\nSET B=2\r\n";
  const char* autoexec = "@ECHO OFF\r\nECHO %A%%B%\r\nECHO zwei\r\n";
  RunCases({
      {"F5", config, autoexec, "<F5>", R"(
MS-DOS wird gestartet...|
|
MS-DOS umgeht die Dateien CONFIG.SYS und AUTOEXEC.BAT.|
)"},
      {"F8", config, autoexec, "<F8>njJjNj", R"(
MS-DOS wird gestartet...|
|
MS-DOS fragt bei jedem Befehl von CONFIG.SYS nach.|
|
SET A=1 [J,N]? n|
SET B=2 [J,N]? j|
AUTOEXEC.BAT verarbeiten [J,N]? J|
@ECHO OFF [J,N]? j|
ECHO %A%%B% [J,N]? N|
ECHO zwei [J,N]? j|
zwei|
)"},
      {"F8, and no AUTOEXEC.BAT", config, autoexec, "<F8>jjn", R"(
MS-DOS wird gestartet...|
|
MS-DOS fragt bei jedem Befehl von CONFIG.SYS nach.|
|
SET A=1 [J,N]? j|
SET B=2 [J,N]? j|
AUTOEXEC.BAT verarbeiten [J,N]? n|
)"},
      {"F5 at the menu", kMenu, kShowConfig, "<Down><F5>", R"(
MS-DOS umgeht die Dateien CONFIG.SYS und AUTOEXEC.BAT.|
)"},
      {"F8 at the menu", kMenu, kShowConfig, "<F8><Enter>jjjj", R"(
FILES=30 [J,N]? j|
SET WO=Windows [J,N]? j|
AUTOEXEC.BAT verarbeiten [J,N]? j|
@ECHO %CONFIG% %WO% [J,N]? j|
WIN Windows|
)"},
      {"other keys stay for the prompt", config, "@ECHO %A%\r\n", "x", R"(
MS-DOS wird gestartet...|
|
1|
)"},
      {"SWITCHES=/N takes no F5", "SWITCHES=/N\r\nSET A=1\r\n", "@ECHO %A%\r\n", "<F5>", R"(
MS-DOS wird gestartet...|
|
1|
)"},
  });
}

TEST_F(MachineStartTest, AnsiSysColoursWhatDosWritesToTheConsole) {
  InstallExternalCommands();
  machine.MakeDir("FALSCH");
  machine.WriteFile("FALSCH/ANSI.SYS", "kein Treiber");
  const char* const autoexec = "@PROMPT $E[1;33;44m$P$G$E[0m\r\n@ECHO \x1b[31mrot\x1b[0m\r\n";
  machine.WriteFile("CONFIG.SYS", "DEVICEHIGH /L:1 =C:\\DOS\\ANSI.SYS\r\n");
  machine.WriteFile("AUTOEXEC.BAT", autoexec);
  platform::RunResult result = Run({"/P"}, "");
  EXPECT_EQ(Rows(result), Golden(R"(
MS-DOS wird gestartet...|
|
rot|
|
C:\>|
)"));
  EXPECT_EQ(testing_support::CellAttr(1, 3), 0x04);
  EXPECT_EQ(testing_support::CellAttr(1, 5), 0x1E);
  EXPECT_EQ(testing_support::CellAttr(5, 5), 0x07);
  // Another file of that name is no console driver: the escapes show, as without one.
  machine.WriteFile("CONFIG.SYS", "DEVICE=C:\\FALSCH\\ANSI.SYS\r\n");
  result = Run({"/P"}, "");
  EXPECT_EQ(Rows(result), Golden(R"(
MS-DOS wird gestartet...|
|
←[31mrot←[0m|
|
←[1;33;44mC:\>←[0m|
)"));
}

TEST_F(MachineStartTest, InstallStartsAProgramThatStaysResident) {
  InstallExternalCommands();
  machine.WriteFile("CONFIG.SYS",
                    "INSTALL=C:\\DOS\\DOSKEY.COM /INSERT\r\nINSTALL=C:\\DOS\\COUNTRY.SYS\r\n");
  machine.WriteFile("AUTOEXEC.BAT", "@ECHO OFF\r\n");
  EXPECT_EQ(Rows(Run({"/P"}, "ECHO eins<Enter><Up><Enter>")), Golden(R"(
MS-DOS wird gestartet...|
|
DOSKEY installiert.|
Fehlerhafte oder fehlende Datei: C:\DOS\COUNTRY.SYS|
Fehler in CONFIG.SYS, Zeile 2|
|
C:\>ECHO eins|
eins|
|
C:\>ECHO eins|
eins|
|
C:\>|
)"));
}

TEST_F(MachineStartTest, ConfigSysSetsTheEnvironmentAndTheSizeOfItsBlock) {
  const std::string sixty(60, '6');
  RunCases({
      {"SET lines of CONFIG.SYS grow the block beyond /E, the start file's SET does not",
       ("SHELL=C:\\COMMAND.COM C:\\ /E:160 /P\r\nSET A=" + sixty + "\r\nSET B=" + sixty +
        "\r\nSET C=" + sixty + "\r\n")
           .c_str(),
       "@SET D=1\r\n@SET E=1234567\r\n@ECHO [%D%] [%E%]\r\n", "", R"(
MS-DOS wird gestartet...|
|
Kein Platz mehr im Umgebungsbereich|
[1] []|
)"},
      {"a size that is none", "SHELL=C:\\COMMAND.COM /E:99 /P\r\n", "@ECHO %COMSPEC%\r\n", "",
       R"(
MS-DOS wird gestartet...|
|
Ungültige Umgebungsgröße angegeben|
C:\COMMAND.COM|
)"},
  });
}

}  // namespace
