// The table of internal commands: every command's usage through /?, HELP, and the switches a
// command refuses.
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "shell/commands/internal_commands.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/screen_text.h"

namespace {

using shell_testing::Output;
using shell_testing::Rows;
using shell_testing::ShellTest;
using testing_support::Golden;

class InternalCommandsTest : public ShellTest {};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

TEST_F(InternalCommandsTest, EveryNameWithSlashQuestionShowsTheUsageAndRunsNothing) {
  for (const shell::InternalCommand& command : shell::InternalCommands()) {
    std::string usage = platform::Cp437ToUtf8(command.help) + "\n";
    for (const std::string& line : Lines(command.usage))
      usage += "\n" + platform::Cp437ToUtf8(line);
    for (const std::string name : {command.name, command.alias}) {
      if (name.empty()) continue;
      SCOPED_TRACE(name);
      EXPECT_EQ(Output(RunLine(name + " /?")), usage);
    }
    // The usage fits the screen's rows, and HELP's line with the name before it: a line that
    // fills a row would leave an empty one after it.
    EXPECT_LT(std::string(command.help).size() + 10, 80u) << command.name;
    for (const std::string& line : Lines(command.usage))
      EXPECT_LT(line.size(), 80u) << command.name << ": " << line;
  }
  // Nothing was made or removed, and the switch counts wherever it stands.
  machine.WriteFile("A.TXT", "a");
  EXPECT_EQ(testing_support::Row(RunLine("DEL A.TXT /?"), 1), "Löscht eine oder mehrere Dateien.");
  RunLine("MD NEU /?");
  EXPECT_TRUE(machine.Exists("A.TXT"));
  EXPECT_FALSE(machine.Exists("NEU"));
}

TEST_F(InternalCommandsTest, HelpListsTheCommandsAndShowsOnesUsage) {
  EXPECT_EQ(Output(RunLine("HELP dir")), Output(RunLine("DIR /?")));
  EXPECT_EQ(Output(RunLine("HELP ERASE")), Output(RunLine("DEL /?")));
  EXPECT_EQ(Output(RunLine("HELP GIBTS")), "Kein interner Befehl - GIBTS");
  // The list pauses after a screenful.
  const platform::RunResult list = RunLine("HELP", "<Enter>");
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(Rows(list), Golden(R"(
DIR       Listet die Dateien und Unterverzeichnisse eines Verzeichnisses auf.|
ECHO      Zeigt Meldungen an oder schaltet die Befehlsanzeige ein oder aus.|
EXIT      Beendet den Befehlsinterpreter.|
FOR       Führt einen Befehl für jede Datei einer Gruppe von Dateien aus.|
GOTO      Setzt eine Batchdatei bei der Zeile nach einer Sprungmarke fort.|
HELP      Listet die Befehle des Befehlsinterpreters auf.|
IF        Führt einen Befehl nur unter einer Bedingung aus.|
LH        Lädt ein Programm in den oberen Speicherbereich.|
MD        Erstellt ein Verzeichnis.|
PATH      Zeigt den Suchpfad für Programme an oder legt ihn fest.|
PAUSE     Hält eine Batchdatei an, bis eine Taste gedrückt wird.|
PROMPT    Ändert die Eingabeaufforderung.|
Eine beliebige Taste drücken, um fortzusetzen . . .|
RD        Entfernt ein leeres Verzeichnis.|
REM       Leitet eine Bemerkung in einer Batchdatei oder in CONFIG.SYS ein.|
REN       Benennt eine oder mehrere Dateien um.|
SET       Zeigt Umgebungsvariablen an, setzt oder entfernt sie.|
SHIFT     Verschiebt die Parameter einer Batchdatei um eine Stelle.|
TIME      Zeigt die Uhrzeit an oder stellt sie ein.|
TRUENAME  Zeigt den vollständigen Namen einer Datei oder eines Verzeichnisses.|
TYPE      Zeigt den Inhalt einer Textdatei an.|
VER       Zeigt die Version des Betriebssystems an.|
VERIFY    Legt fest, ob geschriebene Dateien geprüft werden.|
VOL       Zeigt die Bezeichnung und die Seriennummer eines Datenträgers an.|
)"));
}

TEST_F(InternalCommandsTest, UnknownSwitchesAreRefusedAndTheCommandDoesNothing) {
  machine.WriteFile("A.TXT", "a");
  struct Case {
    const char* line;
    const char* screen;
  };
  const Case cases[] = {
      {"DIR /Z", "Ungültiger Schalter - /Z"},
      {"TYPE A.TXT /X", "Ungültiger Schalter - /X"},
      {"MD /Q NEU", "Ungültiger Schalter - /Q"},
      {"COPY A.TXT B.TXT /b/Q", "Ungültiger Schalter - /Q"},
      {"echo /X", "/X"},  // free text
      {"SET X=/Y", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Output(RunLine(c.line)), c.screen);
  }
  EXPECT_FALSE(machine.Exists("NEU"));
  EXPECT_FALSE(machine.Exists("B.TXT"));
}

TEST(InternalCommandSwitches, AListTakesItsSwitchesInAnyCaseAndValuesAfterAStar) {
  struct Case {
    const char* switches;
    std::vector<std::string> given;
    const char* refused;
  };
  const Case cases[] = {
      {"/P /W", {"/p", "/W"}, ""},
      {"/P /W", {"/P", "/X", "/Y"}, "/X"},
      {"/O* /A*", {"/O:-D", "/A", "/ogn"}, ""},
      {"/O*", {"/P"}, "/P"},
      {"/Y /-Y", {"/-y"}, ""},
      {"/Y", {"/-Y"}, "/-Y"},
      {"", {"/Y"}, "/Y"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches);
    EXPECT_EQ(shell::RefusedSwitch(c.switches, c.given), c.refused);
  }
}

}  // namespace
