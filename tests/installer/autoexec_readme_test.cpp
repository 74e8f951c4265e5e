// The AUTOEXEC.BAT step at the end of an installation, and the README pager.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/installer/installer_scenario.h"

namespace installer_test {
namespace {

using platform::RunResult;

const std::string kToQuestion = "I<Enter><Enter>";  // install to c:\taktwerk from A:
const std::string kOldAutoexec = "@ECHO OFF\r\nPATH C:\\DOS\r\nWIN\r\n";

class AutoexecStep : public ::testing::Test, public InstallerScenario {
 protected:
  std::string Autoexec() const {
    const auto bytes = machine.ReadFile("AUTOEXEC.BAT");
    return {bytes.begin(), bytes.end()};
  }
  std::string Backup() const {
    const auto bytes = machine.ReadFile("autoexec.coc");
    return {bytes.begin(), bytes.end()};
  }
};

TEST_F(AutoexecStep, AnswersOfTheQuestions) {
  const std::string block =
      "\r\nrem *** Taktwerk-Install hat eingef\x81gt: ***\r\nc:\\taktwerk\\Taktwerk.exe";
  const std::string close = "\r\nrem ***************************************\r\n\r\n";
  struct Case {
    const char* name;
    std::string keys;
    std::string autoexec;  // afterwards
    bool backup;
  };
  const Case cases[] = {
      {"Ja, Ohne", "JO", "@ECHO OFF\r\nPATH C:\\DOS\r\n" + block + " /oa" + close + "WIN\r\n",
       true},
      {"Ja, Mit", "J<Enter>", "@ECHO OFF\r\nPATH C:\\DOS\r\n" + block + close + "WIN\r\n", true},
      {"Ja, Hilfe, Ohne", "JH<Enter>O",
       "@ECHO OFF\r\nPATH C:\\DOS\r\n" + block + " /oa" + close + "WIN\r\n", true},
      {"Ja, Esc", "J<Esc>", kOldAutoexec, false},
      {"Nein", "N", kOldAutoexec, false},
      {"Esc", "<Esc>", kOldAutoexec, false},
      {"Hilfe, Nein", "H<Enter>N", kOldAutoexec, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallerScenario scenario;
    scenario.machine.WriteFile("AUTOEXEC.BAT", kOldAutoexec);
    const RunResult result = scenario.RunKeys(kToQuestion + c.keys + "<Enter>");
    EXPECT_EQ(result.exitCode, 0) << result.screen;
    // The new text replaces the old under the old file's name.
    const auto bytes = scenario.machine.ReadFile("AUTOEXEC.BAT");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.autoexec);
    EXPECT_EQ(scenario.machine.Exists("autoexec.coc"), c.backup);
  }
}

// Both questions share one help loop: the question stays on top, the help covers the menu.
TEST_F(AutoexecStep, HelpOfTheQuestions) {
  struct Case {
    const char* name;
    const char* keys;
    std::string window;  // rows 8 to 17
  };
  const Case cases[] = {
      {"autoexec.bat", "H", Golden(R"(
           Soll die autoexec.bat aktualisiert werden?                 ██|
|
            Ja:   Eintrag des Taktwerk-Aufrufes in der autoexec.bat.    ██|
                  Die alte Version wird als autoexec.coc gesichert.     ██|
                  Optional kann die Anzeige von Taktwerk beim Auf-      ██|
                  starten unterdrückt werden (Option /oa).              ██|
            Nein: Der Eintrag muss manuell vorgenommen werden           ██|
                  (z.B. 'c:\taktwerk\taktwerk.exe' einfügen).           ██|
                                                                        ██|
             Zurück mit beliebiger Taste                                ██|
)")},
      {"display", "JH", Golden(R"(
           Mit oder ohne Anzeige von Taktwerk-Info's beim Aufstarten? ██|
|
            Taktwerk-Info's zeigen folgendes an:                        ██|
                                                                        ██|
             Aktuelle Zeit, Letzte Korrektur, Differenz, Korrektur,     ██|
             Neugesetzte Uhrzeit.                                       ██|
                                                                        ██|
                                                                        ██|
                                                                        ██|
             Zurück mit beliebiger Taste                                ██|
)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallerScenario scenario;
    scenario.machine.WriteFile("AUTOEXEC.BAT", kOldAutoexec);
    const RunResult result = scenario.RunKeys(kToQuestion + c.keys);
    EXPECT_EQ(result.exitCode, 124);
    EXPECT_EQ(TrimmedPicture(1, 8, 80, 17), c.window);
  }
}

TEST_F(AutoexecStep, MessagesLeaveTheFilesAlone) {
  struct Case {
    const char* name;
    std::string autoexec;  // empty: none
    bool backupThere;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"entry there",
       "ECHO OFF\r\nC:\\TAKTWERK\\TAKTWERK.EXE /OA\r\n",
       false,
       {" Taktwerk-Eintrag schon vorhanden!"}},
      {"no AUTOEXEC.BAT",
       "",
       false,
       {" Fehler: kann C:\\AUTOEXEC.BAT nicht \xC3\xB6"
        "ffnen!"}},
      {"too big",
       "ECHO OFF\r\n" + std::string(10240, 'x'),
       false,
       {" Autoexec zu gross. Eintrag bitte manuell."}},
      {"backup there",
       kOldAutoexec,
       true,
       {" Die Sicherheitskopie AUTOEXEC.COC ist schon vorhanden!",
        " Um einen ev. fehlenden Taktwerk-Aufruf der autoexec.bat",
        " hinzuzuf\xC3\xBCgen, muss zuerst diese Sicherheitskopie manuell",
        " umbenannt und danach die Installation wiederholt werden."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallerScenario scenario;
    if (!c.autoexec.empty()) scenario.machine.WriteFile("AUTOEXEC.BAT", c.autoexec);
    if (c.backupThere) scenario.machine.WriteFile("AUTOEXEC.COC", "old backup\r\n");
    const RunResult partWay = scenario.RunKeys(kToQuestion + "JO");
    EXPECT_EQ(partWay.exitCode, 124);
    for (const std::string& line : c.lines) {
      EXPECT_NE(partWay.screen.find(line), std::string::npos) << line << "\n" << partWay.screen;
    }
    EXPECT_EQ(scenario.RunKeys(kToQuestion + "JO<Enter><Enter>").exitCode, 0);
    const auto bytes = scenario.machine.ReadFile("AUTOEXEC.BAT");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.autoexec);
    EXPECT_EQ(scenario.machine.Exists("AUTOEXEC.COC"), c.backupThere);
  }
}

TEST_F(AutoexecStep, ASecondInstallationFindsTheEntry) {
  machine.WriteFile("AUTOEXEC.BAT", kOldAutoexec);
  ASSERT_EQ(RunKeys(kToQuestion + "JO<Enter>").exitCode, 0);
  const std::string after = Autoexec();
  const RunResult again = RunKeys(kToQuestion + "JO");
  EXPECT_NE(again.screen.find(" Taktwerk-Eintrag schon vorhanden!"), std::string::npos);
  EXPECT_EQ(Autoexec(), after);
  EXPECT_EQ(Backup(), kOldAutoexec);
}

TEST_F(AutoexecStep, AFailedWriteLeavesTheOldFile) {
  // Install to drive D:, and leave C: no room for the longer new start-up file.
  const std::string driveD = machine.dir() + "/D";
  std::filesystem::create_directories(driveD);
  options.mounts.push_back({'D', driveD});
  machine.WriteFile("AUTOEXEC.BAT", kOldAutoexec);
  platform::SetDriveCapacity(machine.dir(), 'C', BytesOnC());
  const std::string keys = "I<BS><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS>d:\\tw<Enter><Enter>JO";
  const RunResult partWay = RunKeys(keys);
  EXPECT_EQ(partWay.exitCode, 124);
  EXPECT_NE(partWay.screen.find(" Fehler: kann C:\\AUTOEXEC.BAT nicht schreiben!"),
            std::string::npos)
      << partWay.screen;
  EXPECT_NE(partWay.screen.find(" Die alte Version ist unver\xC3\xA4ndert erhalten."),
            std::string::npos);
  EXPECT_EQ(RunKeys(keys + "<Enter><Enter>").exitCode, 0);
  // Untouched, name included.
  const auto bytes = machine.ReadFile("AUTOEXEC.BAT");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kOldAutoexec);
  EXPECT_FALSE(machine.Exists("autoexec.coc"));
  EXPECT_TRUE(std::filesystem::exists(driveD + "/tw/Taktwerk.dat"));
}

// ---------------------------------------------------------------- README pager

const char kKeyLine[] = " Tasten: PgUp, PgDn/Maus, \xE2\x86\x91\xE2\x86\x93, Esc=Ende.";

std::string NumberedReadme(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i) {
    std::string number = std::to_string(i);
    text += "Zeile " + std::string(3 - std::min<size_t>(3, number.size()), '0') + number + "\r\n";
  }
  return text;
}

// The pager's screen showing lines first..last of a numbered README from row 1 on.
std::string PagerScreen(int first, int last) {
  std::string screen;
  for (int row = 1; row <= 24; ++row) {
    const int line = first + row - 1;
    if (first > 0 && line <= last) {
      std::string number = std::to_string(line);
      screen += " Zeile " + std::string(3 - std::min<size_t>(3, number.size()), '0') + number;
    }
    screen += "\n";
  }
  return screen + kKeyLine + "\n";
}

class ReadmePager : public ::testing::Test, public InstallerScenario {};

TEST_F(ReadmePager, PagingAndScrollingAHundredLines) {
  WriteHost(DiskPath("LIESMICH.TXT"), NumberedReadme(100));
  struct Case {
    const char* keys;
    int first, last;
  };
  const Case cases[] = {
      {"", 1, 23},
      {"<PgDn>", 24, 46},
      {"<PgDn><PgDn>", 47, 69},
      {"<PgDn><PgDn><PgDn>", 70, 92},
      {"<PgDn><PgDn><PgDn><PgDn>", 93, 100},
      {"<PgDn><PgDn><PgDn><PgDn><PgDn>", 93, 100},
      {"<PgDn><PgDn><PgDn><PgDn><PgUp>", 70, 92},
      {"<PgDn><PgUp>", 1, 23},
      {"<PgUp>", 1, 23},
      {"<Up>", 1, 23},
      {"<Click>", 24, 46},
      {"<Down>", 2, 24},
      {"<Down><Down>", 3, 25},
      {"<Down><Up>", 1, 24},
      {"<PgDn><Up>", 23, 46},
      {"x<Enter>", 1, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const RunResult result = RunKeys(std::string("L") + c.keys);
    EXPECT_EQ(result.exitCode, 124);
    std::string expected = PagerScreen(c.first, c.last);
    // Scrolling down leaves row 24 empty.
    if (c.last - c.first == 22 || std::string(c.keys).find("Down>") == std::string::npos ||
        std::string(c.keys).find("<Up>") != std::string::npos) {
      EXPECT_EQ(result.screen, expected);
    } else {
      EXPECT_EQ(result.screen, PagerScreen(c.first, c.last - 1));
    }
  }
}

TEST_F(ReadmePager, ShortEmptyAndLongFiles) {
  struct Case {
    const char* name;
    std::string readme;
    const char* keys;
    int first, last;
  };
  const Case cases[] = {
      {"10 lines stay", NumberedReadme(10), "<PgDn><Down><Click>", 1, 10},
      {"10 lines, PgUp shows the page again", NumberedReadme(10), "<PgUp>", 1, 10},
      {"empty file", "", "<PgDn><Down><Up><PgUp><Click>", 0, 0},
      {"500 lines: only 450 are read", NumberedReadme(500),
       "<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>"
       "<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>",
       438, 450},
      {"Ctrl-Z ends the text", NumberedReadme(5) + "\x1A" + NumberedReadme(9), "", 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallerScenario scenario;
    WriteHost(scenario.DiskPath("LIESMICH.TXT"), c.readme);
    const RunResult result = scenario.RunKeys(std::string("L") + c.keys);
    EXPECT_EQ(result.exitCode, 124);
    EXPECT_EQ(result.screen, PagerScreen(c.first, c.last));
  }
}

TEST_F(ReadmePager, TabsAndLongLines) {
  WriteHost(DiskPath("LIESMICH.TXT"), "a\tb\r\n" + std::string(120, 'z') + "\r\n");
  const RunResult result = RunKeys("L");
  EXPECT_EQ(Row(result, 1), " a        b");
  EXPECT_EQ(Row(result, 2), " " + std::string(78, 'z'));
}

TEST_F(ReadmePager, EscReturnsToTheMenuOnInstallieren) {
  WriteHost(DiskPath("LIESMICH.TXT"), NumberedReadme(3));
  const RunResult result = RunKeys("L<Esc><Enter>");
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_NE(result.screen.find(" Installation:"), std::string::npos) << result.screen;
}

TEST_F(ReadmePager, AMissingReadmeNamesTheDirectory) {
  std::remove(DiskPath("LIESMICH.TXT").c_str());
  const RunResult result = RunKeys("L");
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_NE(result.screen.find(" A:\\LiesMich.txt nicht gefunden"), std::string::npos)
      << result.screen;
  EXPECT_EQ(RunKeys("L<Enter><Esc>").exitCode, 1);
}

}  // namespace
}  // namespace installer_test
