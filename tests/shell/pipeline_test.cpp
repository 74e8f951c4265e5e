// Pipes and redirection: the split of a line into stages as a table, and lines run through the
// interpreter with the external commands (line in, screen and files out).
#include <filesystem>
#include <map>
#include <string>

#include "shell/session/pipeline.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/screen_text.h"

namespace {

using shell_testing::Rows;
using shell_testing::ShellTest;
using testing_support::Golden;
namespace fs = std::filesystem;

// A stage as "command|input|output" with ">>" before an appended output.
std::string Shown(const shell::PipeStage& stage) {
  return "[" + stage.command + "|" + stage.input + "|" + (stage.append ? ">>" : "") + stage.output +
         "]";
}

TEST(PipelineRules, LinesSplitIntoStagesAndTheirRedirections) {
  struct Case {
    const char* line;
    const char* stages;  // nullptr: refused
  };
  const Case cases[] = {
      {"DIR", "[DIR||]"},
      {"ECHO eins > AUS.TXT", "[ECHO eins ||AUS.TXT]"},  // the blank before ">" is the text's
      {"ECHO zwei>>aus.txt", "[ECHO zwei||>>aus.txt]"},
      {"SORT < EIN.TXT > AUS.TXT", "[SORT  |EIN.TXT|AUS.TXT]"},
      {"SORT<EIN>AUS|MORE", "[SORT|EIN|AUS][MORE||]"},
      {"ECHO J| DEL C:\\TEMP\\*.*", "[ECHO J||][ DEL C:\\TEMP\\*.*||]"},
      {"TYPE X | FIND \"a|b\" | SORT /R", "[TYPE X ||][ FIND \"a|b\" ||][ SORT /R||]"},
      {"ECHO \"a > b\" < c", "[ECHO \"a > b\" |c|]"},
      {"ECHO a 2> X", "[ECHO a 2||X]"},  // DOS has no "2>"
      {"DIR > A >> B", "[DIR  ||>>B]"},  // the last one counts
      {"> LEER.TXT", "[||LEER.TXT]"},
      {"DIR |", nullptr},
      {"| MORE", nullptr},
      {"DIR || MORE", nullptr},
      {"DIR |   | MORE", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<shell::PipeStage> stages;
    const bool split = shell::SplitPipeline(c.line, stages);
    EXPECT_EQ(split, c.stages != nullptr);
    if (!split || !c.stages) continue;
    std::string shown;
    for (const shell::PipeStage& stage : stages) shown += Shown(stage);
    EXPECT_EQ(shown, c.stages);
  }
}

class PipelineTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    InstallExternalCommands();
    machine.MakeDir("TEMP");
    machine.MakeDir("X");
    machine.WriteFile("OBST.TXT", "Birne\r\napfel\r\nZitrone\r\n\x8Epfel\r\n");  // Äpfel
  }

  // The line run from a batch file that sets PATH and TEMP first.
  platform::RunResult RunPiped(const std::string& line, const std::string& temp = "C:\\TEMP",
                               const std::string& keys = {}) {
    return RunBatch("@ECHO OFF\r\nPATH C:\\DOS\r\nSET TEMP=" + temp + "\r\n" + line + "\r\n", "",
                    keys);
  }
  std::string FileText(const std::string& relative) const {
    const std::vector<uint8_t> bytes = machine.ReadFile(relative);
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(PipelineTest, PipesAndRedirectionsOfCommandsAndPrograms) {
  struct Case {
    const char* line;
    const char* screen;                        // a golden; nullptr: nothing shows
    std::map<std::string, std::string> files;  // what they hold afterwards
  };
  const Case cases[] = {
      {"TYPE OBST.TXT | FIND \"pfel\"",
       R"(
apfel|
Äpfel|
)",
       {}},
      {"SORT < OBST.TXT > SORTIERT.TXT",
       nullptr,
       {{"SORTIERT.TXT", "apfel\r\n\x8Epfel\r\nBirne\r\nZitrone\r\n"}}},
      {"TYPE OBST.TXT | SORT /R | FIND /N /V \"Birne\"",
       R"(
[1]Zitrone|
[3]apfel|
[4]Äpfel|
)",
       {}},
      {"FIND /I \"\x84PFEL\" < OBST.TXT >> SORTIERT.TXT",
       nullptr,
       {{"SORTIERT.TXT", "apfel\r\n\x8Epfel\r\nBirne\r\nZitrone\r\n\x8Epfel\r\n"}}},
      {"DIR C:\\X | FIND /C \"Datei(en)\"",
       R"(
1|
)",
       {}},
      {"ECHO a\tb\tc",
       R"(
a       b       c|
)",
       {}},
      {"ECHO.| DATE",
       R"(
Aktuelles Datum: Fr 10.05.1996|
Neues Datum (TT.MM.JJ):|
)",
       {}},
      {"ECHO.| DATE >> C:\\X\\LOG.TXT",
       nullptr,
       {{"X/LOG.TXT", "Aktuelles Datum: Fr 10.05.1996\r\nNeues Datum (TT.MM.JJ): \r\n"}}},
      {"ECHO 11.05.96| DATE > NUL\r\nDATE < NUL",
       R"(
Aktuelles Datum: Sa 11.05.1996|
Neues Datum (TT.MM.JJ):|
)",
       {}},
      {"ECHO x| PAUSE",
       R"(
Eine beliebige Taste drücken, um fortzusetzen . . .|
)",
       {}},
      {"ECHO x| PAUSE > NUL", nullptr, {}},
      {"TYPE FEHLT.TXT | SORT",
       R"(
Datei nicht gefunden - FEHLT.TXT|
)",
       {}},
      {"SORT < FEHLT.TXT",
       R"(
Datei nicht gefunden|
)",
       {}},
      {"ECHO nie > FEHLT\\X.TXT",
       R"(
Datei kann nicht erstellt werden|
)",
       {}},
      {"DIR |",
       R"(
Syntaxfehler|
)",
       {}},
      {"IF EXIST C:\\TEMP\\NUL ECHO das Verzeichnis ist da",
       R"(
das Verzeichnis ist da|
)",
       {}},
      {"IF NOT EXIST C:\\FEHLT\\NUL ECHO keins",
       R"(
keins|
)",
       {}},
      {"COPY OBST.TXT NUL",
       R"(
        1 Datei(en) kopiert|
)",
       {}},
      {"ECHO hinaus > C:\\TEMP\\PRN.TXT", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const platform::RunResult result = RunPiped(c.line);
    if (c.screen) {
      EXPECT_EQ(Rows(result), Golden(c.screen));
    } else {
      EXPECT_EQ(shell_testing::Output(result), "");
    }
    for (const auto& [file, text] : c.files) EXPECT_EQ(FileText(file), text);
    EXPECT_TRUE(
        fs::is_empty(machine.HostPath("TEMP")));  // no pipe file stays, no device became one
  }
}

TEST_F(PipelineTest, DelTakesItsAnswerFromThePipe) {
  struct Case {
    const char* answer;
    bool deleted;
  };
  for (const Case c : {Case{"N", false}, Case{"J", true}}) {
    SCOPED_TRACE(c.answer);
    machine.WriteFile("X/A.TXT", "a");
    EXPECT_EQ(
        Rows(RunPiped(std::string("ECHO ") + c.answer + "| DEL C:\\X\\*.*")), Golden(std::string(R"(
Alle Dateien im Verzeichnis werden gelöscht!|
Sind Sie sicher (J/N)? )") + c.answer + "|\n"));
    EXPECT_EQ(machine.Exists("X/A.TXT"), !c.deleted);
  }
}

TEST_F(PipelineTest, AnAnswerThePipeDoesNotHoldComesFromTheKeyboard) {
  machine.WriteFile("X/A.TXT", "a");
  EXPECT_EQ(Rows(RunPiped("TYPE NUL | DEL C:\\X\\*.*", "C:\\TEMP", "J<Enter>")), Golden(R"(
Alle Dateien im Verzeichnis werden gelöscht!|
Sind Sie sicher (J/N)? J|
)"));
  EXPECT_FALSE(machine.Exists("X/A.TXT"));
}

TEST_F(PipelineTest, WithoutAUsableTempThePipeFilesGoToTheBootDrivesRoot) {
  struct Case {
    const char* temp;
    const char* emptyFilesInRoot;  // while DIR writes into the pipe
  };
  for (const Case& c :
       {Case{"C:\\TEMP", "0"}, Case{"C:\\FEHLT", "1"}, Case{"", "1"}, Case{"C:\\OBST.TXT", "1"}}) {
    SCOPED_TRACE(c.temp);
    EXPECT_EQ(Rows(RunPiped("DIR C:\\ | FIND /C \"          0 \"", c.temp)),
              Golden(std::string("\n") + c.emptyFilesInRoot + "|\n"));
    size_t entries = 0;
    for (auto it = fs::directory_iterator(machine.HostPath("")); it != fs::directory_iterator();
         ++it)
      ++entries;
    EXPECT_EQ(entries, 6u);  // BIN, DOS, TEMP, X, OBST.TXT and T.BAT: the pipe's file is gone
    EXPECT_TRUE(fs::is_empty(machine.HostPath("TEMP")));
  }
}

TEST_F(PipelineTest, MorePagesTheScreenAndWaitsForAKey) {
  std::string lines;
  for (int i = 1; i <= 30; ++i) lines += "Zeile " + std::to_string(i) + "\r\n";
  machine.WriteFile("LANG.TXT", lines);
  // The key script used up at the prompt: the run stops there.
  const platform::RunResult waiting = RunPiped("CLS\r\nTYPE LANG.TXT | MORE");
  EXPECT_EQ(waiting.exitCode, platform::kExitScriptUsedUp);
  EXPECT_EQ(testing_support::Row(waiting, 1), "Zeile 1");
  EXPECT_EQ(testing_support::Row(waiting, 24), "Zeile 24");
  EXPECT_EQ(testing_support::Row(waiting, 25), "-- Fortsetzung --");
  EXPECT_TRUE(fs::is_empty(machine.HostPath("TEMP")));  // the run's end takes the pipe's file away
  const platform::RunResult done = RunPiped("CLS\r\nMORE < LANG.TXT", "C:\\TEMP", " ");
  EXPECT_EQ(done.exitCode, 0);
  EXPECT_EQ(testing_support::Row(done, 18), "-- Fortsetzung --");
  EXPECT_EQ(testing_support::Row(done, 24), "Zeile 30");
  // Into a file MORE waits for nobody.
  EXPECT_EQ(RunPiped("TYPE LANG.TXT | MORE > SEITEN.TXT").exitCode, 0);
  EXPECT_EQ(FileText("SEITEN.TXT"), lines);
}

}  // namespace
