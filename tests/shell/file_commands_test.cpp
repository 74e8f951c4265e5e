// DIR, TYPE, COPY, REN, DEL, MD and RD on a test machine.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

#include "tests/shell/shell_fixture.h"
#include "tests/support/screen_text.h"

namespace {

using shell_testing::Output;
using shell_testing::ShellTest;
using testing_support::UtcSeconds;

void SetMtime(const std::string& hostPath, const std::string& wallClock) {
  struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(UtcSeconds(wallClock)), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, hostPath.c_str(), times, 0), 0);
}

long long Mtime(const std::string& hostPath) {
  struct stat info;
  return stat(hostPath.c_str(), &info) == 0 ? static_cast<long long>(info.st_mtim.tv_sec) : -1;
}

class FileCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::remove(machine.HostPath("BIN/STANDIN.EXE").c_str());  // only the files below fill the drive
    machine.MakeDir("TAKTWERK");
    machine.MakeDir("TAKTWERK/ALT");
    machine.WriteFile("TAKTWERK/TAKTWERK.DAT", std::string(72, 'd'));
    machine.WriteFile("TAKTWERK/liesmich.txt", std::string(12345, 't'));
    SetMtime(machine.HostPath("TAKTWERK/TAKTWERK.DAT"), "1996-05-08 14:05:00");
    SetMtime(machine.HostPath("TAKTWERK/liesmich.txt"), "1995-11-30 07:45:00");
    SetMtime(machine.HostPath("TAKTWERK/ALT"), "1996-01-02 10:00:00");
    SetMtime(machine.HostPath("TAKTWERK"), "1996-01-02 09:00:00");
    platform::SetDriveCapacity(machine.dir(), 'C', 2000000);
  }
};

TEST_F(FileCommandsTest, DirListsTheDirectoryWithHeaderAndFooter) {
  const std::string expected = R"( Datenträger in Laufwerk C: hat keine Bezeichnung
 Verzeichnis von C:\TAKTWERK

.            <DIR>         02.01.96   9:00
..           <DIR>         02.01.96   9:00
ALT          <DIR>         02.01.96  10:00
LIESMICH TXT        12.345 30.11.95   7:45
TAKTWERK DAT            72 08.05.96  14:05
        5 Datei(en)         12.417 Byte
                         1.987.583 Byte frei)";
  for (const char* line : {"DIR C:\\TAKTWERK", "DIR TAKTWERK\\", "dir \\taktwerk\\*.*"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Output(RunLine(line)), expected);
  }
}

TEST_F(FileCommandsTest, DirPatternsWideListingsAndFaults) {
  struct Case {
    const char* line;
    const char* screen;
  };
  const Case cases[] = {
      {"DIR TAKTWERK\\*.DAT", R"( Datenträger in Laufwerk C: hat keine Bezeichnung
 Verzeichnis von C:\TAKTWERK

TAKTWERK DAT            72 08.05.96  14:05
        1 Datei(en)             72 Byte
                         1.987.583 Byte frei)"},
      {"DIR TAKTWERK\\TAKTWERK", R"( Datenträger in Laufwerk C: hat keine Bezeichnung
 Verzeichnis von C:\TAKTWERK

TAKTWERK DAT            72 08.05.96  14:05
        1 Datei(en)             72 Byte
                         1.987.583 Byte frei)"},
      {"DIR /W TAKTWERK", R"( Datenträger in Laufwerk C: hat keine Bezeichnung
 Verzeichnis von C:\TAKTWERK

[.]             [..]            [ALT]           LIESMICH.TXT    TAKTWERK.DAT
        5 Datei(en)         12.417 Byte
                         1.987.583 Byte frei)"},
      {"DIR *.EXE", R"( Datenträger in Laufwerk C: hat keine Bezeichnung
 Verzeichnis von C:\

Datei nicht gefunden)"},
      {"DIR Q:", "Ungültige Laufwerksangabe"},
      {"DIR /X", "Ungültiger Schalter - /X"},
      {"DIR A B", "Zu viele Parameter - B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Output(RunLine(c.line)), c.screen);
  }
}

TEST_F(FileCommandsTest, TypeShowsTheTextUpToCtrlZWithTabStops) {
  machine.WriteFile("BRIEF.TXT", "a\tb\r\n1234567890\tc\r\nzweite\x1Anie");
  EXPECT_EQ(Output(RunLine("TYPE brief.txt")), "a       b\n1234567890      c\nzweite");
  EXPECT_EQ(Output(RunLine("TYPE FEHLT.TXT")), "Datei nicht gefunden - FEHLT.TXT");
  EXPECT_EQ(Output(RunLine("TYPE")), "Erforderlicher Parameter fehlt");
}

TEST_F(FileCommandsTest, CopyCopiesAndKeepsTheStamp) {
  const platform::RunResult result = RunLine("COPY TAKTWERK\\TAKTWERK.DAT C:\\KOPIE.DAT");
  EXPECT_EQ(Output(result), "        1 Datei(en) kopiert");
  EXPECT_EQ(machine.ReadFile("KOPIE.DAT"), machine.ReadFile("TAKTWERK/TAKTWERK.DAT"));
  EXPECT_EQ(Mtime(machine.HostPath("KOPIE.DAT")), UtcSeconds("1996-05-08 14:05:00"));
}

TEST_F(FileCommandsTest, CopyWithWildcardsIntoADirectoryAndOntoPatterns) {
  struct Case {
    const char* line;
    const char* screen;
    std::vector<const char*> made;
  };
  const Case cases[] = {
      {"COPY TAKTWERK\\*.* TAKTWERK\\ALT", "TAKTWERK\\LIESMICH.TXT\nTAKTWERK\\TAKTWERK.DAT\n        2 Datei(en) kopiert",
       {"TAKTWERK/ALT/LIESMICH.TXT", "TAKTWERK/ALT/TAKTWERK.DAT"}},
      {"COPY TAKTWERK\\*.TXT C:\\*.BAK", "TAKTWERK\\LIESMICH.TXT\n        1 Datei(en) kopiert", {"LIESMICH.BAK"}},
      {"COPY TAKTWERK C:\\", "TAKTWERK\\LIESMICH.TXT\nTAKTWERK\\TAKTWERK.DAT\n        2 Datei(en) kopiert",
       {"LIESMICH.TXT", "TAKTWERK.DAT"}},
      {"COPY TAKTWERK\\*.* C:\\ALLES.TXT", "TAKTWERK\\LIESMICH.TXT\nTAKTWERK\\TAKTWERK.DAT\n        1 Datei(en) kopiert",
       {"ALLES.TXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Output(RunLine(c.line)), c.screen);
    for (const char* made : c.made) EXPECT_TRUE(machine.Exists(made)) << made;
  }
  EXPECT_EQ(machine.ReadFile("ALLES.TXT").size(), 12345u + 72u);
}

TEST_F(FileCommandsTest, CopyJoinsFilesWithPlus) {
  machine.WriteFile("A.TXT", "eins\r\n");
  machine.WriteFile("B.TXT", "zwei\r\n");
  struct Case {
    const char* line;
    const char* screen;
    const char* file;
    const char* bytes;
  };
  const Case cases[] = {
      {"COPY A.TXT+B.TXT C.TXT", "        1 Datei(en) kopiert", "C.TXT", "eins\r\nzwei\r\n"},
      {"COPY B.TXT + FEHLT.TXT + A.TXT D.TXT", "Datei nicht gefunden - FEHLT.TXT\n        1 Datei(en) kopiert", "D.TXT",
       "zwei\r\neins\r\n"},
      {"COPY A.TXT+B.TXT", "        1 Datei(en) kopiert", "A.TXT", "eins\r\nzwei\r\n"},  // onto the first
      {"COPY FEHLT.TXT+NICHT.TXT E.TXT",
       "Datei nicht gefunden - FEHLT.TXT\nDatei nicht gefunden - NICHT.TXT\n        0 Datei(en) kopiert", "E.TXT", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Output(RunLine(c.line)), c.screen);
    if (c.bytes) {
      const std::vector<uint8_t> bytes = machine.ReadFile(c.file);
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
    } else {
      EXPECT_FALSE(machine.Exists(c.file));
    }
  }
}

TEST_F(FileCommandsTest, ABatchFileReadsALineAppendedWhileItRuns) {
  // DOS reads a batch file line by line, so what is appended to it while it runs comes to run.
  machine.WriteFile("MEHR.TXT", "ECHO angehaengt\r\n");
  machine.WriteFile("T.BAT", "@ECHO OFF\r\nCOPY C:\\T.BAT+C:\\MEHR.TXT\r\n");
  EXPECT_EQ(Output(RunLine("C:\\T.BAT")), "        1 Datei(en) kopiert\nangehaengt");
}

TEST_F(FileCommandsTest, OutputRedirectionWritesOrAppendsToAFile) {
  machine.WriteFile("BRIEF.TXT", "a\tb\r\n");
  struct Case {
    const char* line;
    const char* screen;
    const char* bytes;  // of C:\AUS.TXT afterwards; nullptr: there is none
  };
  const Case cases[] = {
      {"ECHO eins > AUS.TXT", "", "eins \r\n"},  // the blank before ">" is the text's, as in DOS
      {"ECHO zwei>>aus.txt", "", "eins \r\nzwei\r\n"},
      {"TYPE BRIEF.TXT >> AUS.TXT", "", "eins \r\nzwei\r\na       b\r\n"},
      {"IF EXIST AUS.TXT ECHO neu >AUS.TXT", "", "neu \r\n"},
      {"ECHO weg > NUL", "", "neu \r\n"},
      {"ECHO sichtbar > CON", "sichtbar", "neu \r\n"},
      {"ECHO nie > FEHLT\\X.TXT", "Datei kann nicht erstellt werden", "neu \r\n"},
      {"ECHO \"a > b\"", "\"a > b\"", "neu \r\n"},
      {"DEL AUS.TXT > NUL", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Output(RunLine(c.line)), c.screen);
    if (c.bytes) {
      const std::vector<uint8_t> bytes = machine.ReadFile("AUS.TXT");
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
    } else {
      EXPECT_FALSE(machine.Exists("AUS.TXT"));
    }
  }
}

TEST_F(FileCommandsTest, CopyFaults) {
  struct Case {
    const char* line;
    const char* screen;
  };
  const Case cases[] = {
      {"COPY TAKTWERK\\TAKTWERK.DAT taktwerk\\taktwerk.dat", "Datei kann nicht auf sich selbst kopiert werden\n        0 Datei(en) kopiert"},
      {"COPY C:\\TAKTWERK\\TAKTWERK.DAT TAKTWERK",
       "Datei kann nicht auf sich selbst kopiert werden\n        0 Datei(en) kopiert"},
      {"COPY FEHLT.TXT C:\\X.TXT", "Datei nicht gefunden - FEHLT.TXT\n        0 Datei(en) kopiert"},
      {"COPY", "Erforderlicher Parameter fehlt"},
      {"COPY TAKTWERK\\TAKTWERK.DAT Q:\\", "Ungültige Laufwerksangabe\n        0 Datei(en) kopiert"},
      {"COPY TAKTWERK\\TAKTWERK.DAT FEHLT\\X.DAT", "Ungültiges Verzeichnis\n        0 Datei(en) kopiert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Output(RunLine(c.line)), c.screen);
  }
  EXPECT_FALSE(machine.Exists("X.TXT"));
  EXPECT_EQ(machine.ReadFile("TAKTWERK/TAKTWERK.DAT").size(), 72u);
}

TEST_F(FileCommandsTest, ACopyThatDoesNotFitLeavesNoHalfFile) {
  platform::SetDriveCapacity(machine.dir(), 'C', 12417 + 4096 + 1000);
  EXPECT_EQ(Output(RunLine("COPY TAKTWERK\\LIESMICH.TXT C:\\VOLL.TXT")), "Datenträger voll\n        0 Datei(en) kopiert");
  EXPECT_FALSE(machine.Exists("VOLL.TXT"));
}

TEST_F(FileCommandsTest, RenameDeleteAndDirectories) {
  struct Case {
    const char* line;
    const char* keys;
    const char* screen;
  };
  const Case cases[] = {
      {"REN TAKTWERK\\LIESMICH.TXT LIES.TXT", "", ""},
      {"REN TAKTWERK\\LIES.TXT TAKTWERK.DAT", "", "Doppelter Dateiname oder Datei nicht gefunden"},
      {"REN TAKTWERK\\FEHLT.TXT X.TXT", "", "Doppelter Dateiname oder Datei nicht gefunden"},
      {"REN TAKTWERK\\*.TXT *.ALT", "", ""},
      {"REN TAKTWERK\\LIES.ALT C:\\LIES.TXT", "", "Ungültiger Parameter - C:\\LIES.TXT"},
      {"DEL TAKTWERK\\*.ALT", "", ""},
      {"DEL TAKTWERK\\*.ALT", "", "Datei nicht gefunden"},
      {"MD NEU", "", ""},
      {"MD NEU", "", "Verzeichnis kann nicht erstellt werden"},
      {"COPY TAKTWERK\\TAKTWERK.DAT NEU", "", "        1 Datei(en) kopiert"},
      {"RD NEU", "", "Ungültiger Pfad, kein Verzeichnis\noder Verzeichnis nicht leer"},
      {"DEL NEU", "n<Enter>", "Alle Dateien im Verzeichnis werden gelöscht!\nSind Sie sicher (J/N)? n"},
      {"DEL NEU\\*.*", "x<Enter>j<Enter>",
       "Alle Dateien im Verzeichnis werden gelöscht!\nSind Sie sicher (J/N)? x\nSind Sie sicher (J/N)? j"},
      {"RD NEU", "", ""},
      {"RD NEU", "", "Ungültiger Pfad, kein Verzeichnis\noder Verzeichnis nicht leer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Output(RunLine(c.line, c.keys)), c.screen);
  }
  EXPECT_FALSE(machine.Exists("TAKTWERK/LIES.ALT"));
  EXPECT_FALSE(machine.Exists("NEU"));
  EXPECT_EQ(machine.ReadFile("TAKTWERK/TAKTWERK.DAT").size(), 72u);
}

}  // namespace
