// DIR, TYPE, COPY, REN, DEL, MD and RD on a test machine.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

#include "tests/shell/shell_fixture.h"
#include "tests/support/screen_text.h"

namespace {

using shell_testing::Output;
using shell_testing::Rows;
using shell_testing::ShellTest;
using testing_support::Golden;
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
    std::remove(
        machine.HostPath("BIN/STANDIN.EXE").c_str());  // only the files below fill the drive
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
  const std::string expected = Golden(R"(
|
 Datenträger in Laufwerk C: hat keine Bezeichnung|
 Seriennummer des Datenträgers: 6884-D953|
 Verzeichnis von C:\TAKTWERK|
|
.            <DIR>         02.01.96   9:00|
..           <DIR>         02.01.96   9:00|
ALT          <DIR>         02.01.96  10:00|
LIESMICH TXT        12.345 30.11.95   7:45|
TAKTWERK DAT            72 08.05.96  14:05|
        5 Datei(en)         12.417 Byte|
                         1.987.583 Byte frei|
)");
  for (const char* line : {"DIR C:\\TAKTWERK", "DIR TAKTWERK\\", "dir \\taktwerk\\*.*"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Rows(RunLine(line)), expected);
  }
}

TEST_F(FileCommandsTest, DirPatternsWideListingsAndFaults) {
  struct Case {
    const char* line;
    const char* screen;
  };
  const Case cases[] = {
      {"DIR TAKTWERK\\*.DAT", R"(
|
 Datenträger in Laufwerk C: hat keine Bezeichnung|
 Seriennummer des Datenträgers: 6884-D953|
 Verzeichnis von C:\TAKTWERK|
|
TAKTWERK DAT            72 08.05.96  14:05|
        1 Datei(en)             72 Byte|
                         1.987.583 Byte frei|
)"},
      {"DIR TAKTWERK\\TAKTWERK", R"(
|
 Datenträger in Laufwerk C: hat keine Bezeichnung|
 Seriennummer des Datenträgers: 6884-D953|
 Verzeichnis von C:\TAKTWERK|
|
TAKTWERK DAT            72 08.05.96  14:05|
        1 Datei(en)             72 Byte|
                         1.987.583 Byte frei|
)"},
      {"DIR /W TAKTWERK", R"(
|
 Datenträger in Laufwerk C: hat keine Bezeichnung|
 Seriennummer des Datenträgers: 6884-D953|
 Verzeichnis von C:\TAKTWERK|
|
[.]             [..]            [ALT]           LIESMICH.TXT    TAKTWERK.DAT|
        5 Datei(en)         12.417 Byte|
                         1.987.583 Byte frei|
)"},
      {"DIR *.EXE", R"(
|
 Datenträger in Laufwerk C: hat keine Bezeichnung|
 Seriennummer des Datenträgers: 6884-D953|
 Verzeichnis von C:\|
|
Datei nicht gefunden|
)"},
      {"DIR Q:", R"(
Ungültige Laufwerksangabe|
)"},
      {"DIR /X", R"(
Ungültiger Schalter - /X|
)"},
      {"DIR A B", R"(
Zu viele Parameter - B|
)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Rows(RunLine(c.line)), Golden(c.screen));
  }
}

TEST_F(FileCommandsTest, DirSortsFiltersGoesIntoSubdirectoriesAndShowsBareNames) {
  machine.WriteFile("TAKTWERK/ALT/ALT.DAT", "12345");
  SetMtime(machine.HostPath("TAKTWERK/ALT/ALT.DAT"), "1996-01-03 11:00:00");
  chmod(machine.HostPath("TAKTWERK/ALT/ALT.DAT").c_str(), 0444);  // read-only
  SetMtime(machine.HostPath("TAKTWERK/ALT"), "1996-01-02 10:00:00");
  struct Case {
    const char* batch;
    const char* screen;
  };
  const Case cases[] = {
      {"@DIR TAKTWERK /B\r\n@DIR TAKTWERK /b/l\r\n", R"(
ALT|
LIESMICH.TXT|
TAKTWERK.DAT|
alt|
liesmich.txt|
taktwerk.dat|
)"},
      {"@DIR TAKTWERK /O-S\r\n", R"(
|
 Datenträger in Laufwerk C: hat keine Bezeichnung|
 Seriennummer des Datenträgers: 6884-D953|
 Verzeichnis von C:\TAKTWERK|
|
LIESMICH TXT        12.345 30.11.95   7:45|
TAKTWERK DAT            72 08.05.96  14:05|
.            <DIR>         02.01.96   9:00|
..           <DIR>         02.01.96   9:00|
ALT          <DIR>         02.01.96  10:00|
        5 Datei(en)         12.417 Byte|
                         1.987.558 Byte frei|
)"},
      {"@DIR TAKTWERK /OGD /A:-D\r\n@DIR TAKTWERK /AD /W\r\n", R"(
|
 Datenträger in Laufwerk C: hat keine Bezeichnung|
 Seriennummer des Datenträgers: 6884-D953|
 Verzeichnis von C:\TAKTWERK|
|
LIESMICH TXT        12.345 30.11.95   7:45|
TAKTWERK DAT            72 08.05.96  14:05|
        2 Datei(en)         12.417 Byte|
                         1.987.530 Byte frei|
|
 Datenträger in Laufwerk C: hat keine Bezeichnung|
 Seriennummer des Datenträgers: 6884-D953|
 Verzeichnis von C:\TAKTWERK|
|
[.]             [..]            [ALT]|
        3 Datei(en)              0 Byte|
                         1.987.530 Byte frei|
)"},
      {"@DIR TAKTWERK /S\r\n", R"(
|
 Datenträger in Laufwerk C: hat keine Bezeichnung|
 Seriennummer des Datenträgers: 6884-D953|
|
 Verzeichnis von C:\TAKTWERK|
|
.            <DIR>         02.01.96   9:00|
..           <DIR>         02.01.96   9:00|
ALT          <DIR>         02.01.96  10:00|
LIESMICH TXT        12.345 30.11.95   7:45|
TAKTWERK DAT            72 08.05.96  14:05|
        5 Datei(en)         12.417 Byte|
|
 Verzeichnis von C:\TAKTWERK\ALT|
|
.            <DIR>         02.01.96  10:00|
..           <DIR>         02.01.96  10:00|
ALT      DAT             5 03.01.96  11:00|
        3 Datei(en)              5 Byte|
|
Anzahl angezeigter Dateien:|
        8 Datei(en)         12.422 Byte|
                         1.987.560 Byte frei|
)"},
      {"@DIR \\*.DAT /S /B\r\n@DIR \\*.DAT /S /B /A:R\r\n@DIR \\*.DAT /A:R\r\n", R"(
C:\TAKTWERK\TAKTWERK.DAT|
C:\TAKTWERK\ALT\ALT.DAT|
C:\TAKTWERK\ALT\ALT.DAT|
|
 Datenträger in Laufwerk C: hat keine Bezeichnung|
 Seriennummer des Datenträgers: 6884-D953|
 Verzeichnis von C:\|
|
Datei nicht gefunden|
)"},
      {"@SET DIRCMD=/B /L\r\n@DIR TAKTWERK\r\n@DIR TAKTWERK /-B /O:E\r\n", R"(
alt|
liesmich.txt|
taktwerk.dat|
|
 Datenträger in Laufwerk C: hat keine Bezeichnung|
 Seriennummer des Datenträgers: 6884-D953|
 Verzeichnis von C:\TAKTWERK|
|
.            <DIR>         02.01.96   9:00|
..           <DIR>         02.01.96   9:00|
alt          <DIR>         02.01.96  10:00|
taktwerk dat            72 08.05.96  14:05|
liesmich txt        12.345 30.11.95   7:45|
        5 Datei(en)         12.417 Byte|
                         1.987.520 Byte frei|
)"},
      {"@DIR /OX\r\n@DIR /A:Q\r\n@SET DIRCMD=/Z\r\n@DIR\r\n", R"(
Ungültiger Schalter - /OX|
Ungültiger Schalter - /A:Q|
Ungültiger Schalter - /Z|
)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.batch);
    EXPECT_EQ(Rows(RunBatch(c.batch)), Golden(c.screen));
  }
}

TEST_F(FileCommandsTest, TypeShowsTheTextUpToCtrlZWithTabStops) {
  machine.WriteFile("BRIEF.TXT", "a\tb\r\n1234567890\tc\r\nzweite\x1Anie");
  EXPECT_EQ(Rows(RunLine("TYPE brief.txt")), Golden(R"(
a       b|
1234567890      c|
zweite|
)"));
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
      {"COPY TAKTWERK\\*.* TAKTWERK\\ALT",
       R"(
TAKTWERK\LIESMICH.TXT|
TAKTWERK\TAKTWERK.DAT|
        2 Datei(en) kopiert|
)",
       {"TAKTWERK/ALT/LIESMICH.TXT", "TAKTWERK/ALT/TAKTWERK.DAT"}},
      {"COPY TAKTWERK\\*.TXT C:\\*.BAK",
       R"(
TAKTWERK\LIESMICH.TXT|
        1 Datei(en) kopiert|
)",
       {"LIESMICH.BAK"}},
      {"COPY TAKTWERK C:\\",
       R"(
TAKTWERK\LIESMICH.TXT|
TAKTWERK\TAKTWERK.DAT|
        2 Datei(en) kopiert|
)",
       {"LIESMICH.TXT", "TAKTWERK.DAT"}},
      {"COPY TAKTWERK\\*.* C:\\ALLES.TXT",
       R"(
TAKTWERK\LIESMICH.TXT|
TAKTWERK\TAKTWERK.DAT|
        1 Datei(en) kopiert|
)",
       {"ALLES.TXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Rows(RunLine(c.line)), Golden(c.screen));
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
      {"COPY A.TXT+B.TXT C.TXT", R"(
        1 Datei(en) kopiert|
)",
       "C.TXT", "eins\r\nzwei\r\n"},
      {"COPY B.TXT + FEHLT.TXT + A.TXT D.TXT", R"(
Datei nicht gefunden - FEHLT.TXT|
        1 Datei(en) kopiert|
)",
       "D.TXT", "zwei\r\neins\r\n"},
      {"COPY A.TXT+B.TXT", R"(
        1 Datei(en) kopiert|
)",
       "A.TXT", "eins\r\nzwei\r\n"},  // onto the first
      {"COPY FEHLT.TXT+NICHT.TXT E.TXT",
       R"(
Datei nicht gefunden - FEHLT.TXT|
Datei nicht gefunden - NICHT.TXT|
        0 Datei(en) kopiert|
)",
       "E.TXT", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Rows(RunLine(c.line)), Golden(c.screen));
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
  EXPECT_EQ(Rows(RunLine("C:\\T.BAT")), Golden(R"(
        1 Datei(en) kopiert|
angehaengt|
)"));
}

TEST_F(FileCommandsTest, OutputRedirectionWritesOrAppendsToAFile) {
  machine.WriteFile("BRIEF.TXT", "a\tb\r\n");
  struct Case {
    const char* line;
    const char* screen;
    const char* bytes;  // of C:\AUS.TXT afterwards; nullptr: there is none
  };
  const Case cases[] = {
      {"ECHO eins > AUS.TXT", R"(
|
)",
       "eins \r\n"},  // the blank before ">" is the text's, as in DOS
      {"ECHO zwei>>aus.txt", R"(
|
)",
       "eins \r\nzwei\r\n"},
      {"TYPE BRIEF.TXT >> AUS.TXT", R"(
|
)",
       "eins \r\nzwei\r\na\tb\r\n"},  // the tab as it is: only the console expands it
      {"IF EXIST AUS.TXT ECHO neu >AUS.TXT", R"(
|
)",
       "neu \r\n"},
      {"ECHO weg > NUL", R"(
|
)",
       "neu \r\n"},
      {"ECHO sichtbar > CON", R"(
sichtbar|
)",
       "neu \r\n"},
      {"ECHO nie > FEHLT\\X.TXT", R"(
Datei kann nicht erstellt werden|
)",
       "neu \r\n"},
      {"ECHO \"a > b\"", R"(
"a > b"|
)",
       "neu \r\n"},
      {"DEL AUS.TXT > NUL", R"(
|
)",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Rows(RunLine(c.line)), Golden(c.screen));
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
      {"COPY TAKTWERK\\TAKTWERK.DAT taktwerk\\taktwerk.dat", R"(
Datei kann nicht auf sich selbst kopiert werden|
        0 Datei(en) kopiert|
)"},
      {"COPY C:\\TAKTWERK\\TAKTWERK.DAT TAKTWERK",
       R"(
Datei kann nicht auf sich selbst kopiert werden|
        0 Datei(en) kopiert|
)"},
      {"COPY FEHLT.TXT C:\\X.TXT", R"(
Datei nicht gefunden - FEHLT.TXT|
        0 Datei(en) kopiert|
)"},
      {"COPY", R"(
Erforderlicher Parameter fehlt|
)"},
      {"COPY TAKTWERK\\TAKTWERK.DAT Q:\\", R"(
Ungültige Laufwerksangabe|
        0 Datei(en) kopiert|
)"},
      {"COPY TAKTWERK\\TAKTWERK.DAT FEHLT\\X.DAT", R"(
Ungültiges Verzeichnis|
        0 Datei(en) kopiert|
)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Rows(RunLine(c.line)), Golden(c.screen));
  }
  EXPECT_FALSE(machine.Exists("X.TXT"));
  EXPECT_EQ(machine.ReadFile("TAKTWERK/TAKTWERK.DAT").size(), 72u);
}

TEST_F(FileCommandsTest, ACopyThatDoesNotFitLeavesNoHalfFile) {
  platform::SetDriveCapacity(machine.dir(), 'C', 12417 + 4096 + 1000);
  EXPECT_EQ(Rows(RunLine("COPY TAKTWERK\\LIESMICH.TXT C:\\VOLL.TXT")), Golden(R"(
Datenträger voll|
        0 Datei(en) kopiert|
)"));
  EXPECT_FALSE(machine.Exists("VOLL.TXT"));
}

TEST_F(FileCommandsTest, RenameDeleteAndDirectories) {
  struct Case {
    const char* line;
    const char* keys;
    const char* screen;
  };
  const Case cases[] = {
      {"REN TAKTWERK\\LIESMICH.TXT LIES.TXT", "", R"(
|
)"},
      {"REN TAKTWERK\\LIES.TXT TAKTWERK.DAT", "", R"(
Doppelter Dateiname oder Datei nicht gefunden|
)"},
      {"REN TAKTWERK\\FEHLT.TXT X.TXT", "", R"(
Doppelter Dateiname oder Datei nicht gefunden|
)"},
      {"REN TAKTWERK\\*.TXT *.ALT", "", R"(
|
)"},
      {"REN TAKTWERK\\LIES.ALT C:\\LIES.TXT", "", R"(
Ungültiger Parameter - C:\LIES.TXT|
)"},
      {"DEL TAKTWERK\\*.ALT", "", R"(
|
)"},
      {"DEL TAKTWERK\\*.ALT", "", R"(
Datei nicht gefunden|
)"},
      {"MD NEU", "", R"(
|
)"},
      {"MD NEU", "", R"(
Verzeichnis kann nicht erstellt werden|
)"},
      {"COPY TAKTWERK\\TAKTWERK.DAT NEU", "", R"(
        1 Datei(en) kopiert|
)"},
      {"RD NEU", "", R"(
Ungültiger Pfad, kein Verzeichnis|
oder Verzeichnis nicht leer|
)"},
      {"DEL NEU", "n<Enter>", R"(
Alle Dateien im Verzeichnis werden gelöscht!|
Sind Sie sicher (J/N)? n|
)"},
      {"DEL NEU\\*.*", "x<Enter>j<Enter>",
       R"(
Alle Dateien im Verzeichnis werden gelöscht!|
Sind Sie sicher (J/N)? x|
Sind Sie sicher (J/N)? j|
)"},
      {"RD NEU", "", R"(
|
)"},
      {"RD NEU", "", R"(
Ungültiger Pfad, kein Verzeichnis|
oder Verzeichnis nicht leer|
)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Rows(RunLine(c.line, c.keys)), Golden(c.screen));
  }
  EXPECT_FALSE(machine.Exists("TAKTWERK/LIES.ALT"));
  EXPECT_FALSE(machine.Exists("NEU"));
  EXPECT_EQ(machine.ReadFile("TAKTWERK/TAKTWERK.DAT").size(), 72u);
}

TEST_F(FileCommandsTest, CopyConReadsLinesUntilCtrlZAndCopyToConShows) {
  // The key script types Ctrl-Z as the glyph of code 26, Ctrl-C as that of code 3.
  struct Case {
    const char* line;
    const char* keys;
    const char* screen;
  };
  const Case cases[] = {
      {"COPY CON C:\\NEU.TXT", "Zeile eins<Enter>zw<Esc>zwei\u2192weg<Enter>", R"(
Zeile eins|
zw\|
zwei^Zweg|
        1 Datei(en) kopiert|
)"},
      {"COPY NEU.TXT CON", "", R"(
Zeile eins|
zwei|
        1 Datei(en) kopiert|
)"},
      {"COPY CON ABBRUCH.TXT", "etwas<Enter>\u2665", R"(
etwas|
^C|
)"},
      {"COPY CON CON", "hin<Enter>\u2192<Enter>", R"(
hin|
^Z|
hin|
|
        1 Datei(en) kopiert|
)"},
      {"COPY CON", "", R"(
Datei kann nicht auf sich selbst kopiert werden|
        0 Datei(en) kopiert|
)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Rows(RunLine(c.line, c.keys)), Golden(c.screen));
  }
  const std::vector<uint8_t> copied = machine.ReadFile("NEU.TXT");
  EXPECT_EQ(std::string(copied.begin(), copied.end()), "Zeile eins\r\nzwei\x1A");
  EXPECT_FALSE(machine.Exists("ABBRUCH.TXT"));
  EXPECT_FALSE(machine.Exists("CON"));
}

TEST_F(FileCommandsTest, CopyAsksBeforeItReplacesAFileAtThePromptNotInABatchFile) {
  struct Case {
    const char* name;
    std::vector<std::string> params;  // of COMMAND.COM
    const char* keys;
    const char* screen;
    const char* b;  // B.TXT afterwards
  };
  const std::string batch = "C:\\T.BAT";
  const Case cases[] = {
      {"no",
       {"/C", "COPY A.TXT B.TXT"},
       "n",
       R"(
C:\B.TXT überschreiben (Ja/Nein/Alle)? n|
        0 Datei(en) kopiert|
)",
       "alt"},
      {"yes, after a key that is no answer",
       {"/C", "COPY A.TXT B.TXT"},
       "xJ",
       R"(
C:\B.TXT überschreiben (Ja/Nein/Alle)? J|
        1 Datei(en) kopiert|
)",
       "neu"},
      {"/Y",
       {"/C", "COPY /Y A.TXT B.TXT"},
       "",
       R"(
        1 Datei(en) kopiert|
)",
       "neu"},
      {"all, for the rest",
       {"/C", "COPY *.TXT SUB"},
       "a",
       R"(
A.TXT|
C:\SUB\A.TXT überschreiben (Ja/Nein/Alle)? a|
B.TXT|
        2 Datei(en) kopiert|
)",
       "alt"},
      {"ctrl-c ends the copy",
       {"/C", "COPY A.TXT B.TXT"},
       "<Ctrl-C>",
       R"(
C:\B.TXT überschreiben (Ja/Nein/Alle)? ^C|
)",
       "alt"},
      {"a join onto another file",
       {"/C", "COPY A.TXT+B.TXT C:\\SUB\\B.TXT"},
       "n",
       R"(
C:\SUB\B.TXT überschreiben (Ja/Nein/Alle)? n|
        0 Datei(en) kopiert|
)",
       "alt"},
      {"a batch file does not ask",
       {"/C", batch},
       "",
       R"(
        1 Datei(en) kopiert|
)",
       "neu"},
      {"unless /-Y",
       {"/C", batch + " /-Y"},
       "n",
       R"(
C:\B.TXT überschreiben (Ja/Nein/Alle)? n|
        0 Datei(en) kopiert|
)",
       "alt"},
      {"COPYCMD at the prompt",
       {},
       "SET COPYCMD=/Y<Enter>COPY A.TXT B.TXT<Enter>",
       R"(
C:\>SET COPYCMD=/Y|
|
C:\>COPY A.TXT B.TXT|
        1 Datei(en) kopiert|
|
C:\>|
)",
       "neu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine.WriteFile("A.TXT", "neu");
    machine.WriteFile("B.TXT", "alt");
    machine.MakeDir("SUB");
    machine.WriteFile("SUB/A.TXT", "alt");
    machine.WriteFile("SUB/B.TXT", "alt");
    machine.WriteFile("T.BAT", "@COPY %1 A.TXT B.TXT\r\n");
    EXPECT_EQ(Rows(Run(c.params, c.keys)), Golden(c.screen));
    const std::vector<uint8_t> b = machine.ReadFile("B.TXT");
    EXPECT_EQ(std::string(b.begin(), b.end()), c.b);
  }
}

// A device is written to, not replaced: no question, whatever its spelling, and the keys stay
// for the prompt.
TEST_F(FileCommandsTest, CopyToADeviceAsksNothing) {
  machine.WriteFile("A.TXT", "neu");
  machine.WriteFile("B.TXT", "alt");
  machine.MakeDir("SUB");
  for (const char* target : {"NUL", "nul", "NUL.TXT", "C:\\SUB\\NUL", "\\SUB\\prn.dat", "PRN",
                             "AUX", "LPT1", "LPT3", "COM1", "COM4"}) {
    SCOPED_TRACE(target);
    for (const std::string& line :
         {"COPY A.TXT " + std::string(target), "COPY A.TXT+B.TXT " + std::string(target),
          "COPY *.TXT " + std::string(target)}) {
      SCOPED_TRACE(line);
      const platform::RunResult result = Run({}, line + "<Enter>EXIT<Enter>");
      EXPECT_EQ(result.exitCode, 0);
      EXPECT_EQ(Output(result).find("berschreiben"), std::string::npos) << Output(result);
      EXPECT_NE(Output(result).find("1 Datei(en) kopiert"), std::string::npos) << Output(result);
    }
  }
  EXPECT_FALSE(machine.Exists("NUL"));
  EXPECT_FALSE(machine.Exists("SUB/PRN.DAT"));
}

TEST_F(FileCommandsTest, DelWithPAsksForEachFile) {
  machine.WriteFile("A.TXT", "");
  machine.WriteFile("B.TXT", "");
  machine.WriteFile("C.TXT", "");
  EXPECT_EQ(Rows(RunLine("DEL *.TXT /P", "jxN<Ctrl-C>")), Golden(R"(
C:\A.TXT,    Löschen (J/N)? j|
C:\B.TXT,    Löschen (J/N)? N|
C:\C.TXT,    Löschen (J/N)? ^C|
)"));
  EXPECT_FALSE(machine.Exists("A.TXT"));
  EXPECT_TRUE(machine.Exists("B.TXT"));
  EXPECT_TRUE(machine.Exists("C.TXT"));
  // All files of a directory: only the question for each.
  EXPECT_EQ(Rows(RunLine("DEL . /P", "jj")), Golden(R"(
C:\B.TXT,    Löschen (J/N)? j|
C:\C.TXT,    Löschen (J/N)? j|
)"));
  EXPECT_FALSE(machine.Exists("C.TXT"));
}

}  // namespace
