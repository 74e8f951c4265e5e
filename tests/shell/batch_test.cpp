// Batch files: their constructs as a table (batch text in, screen and ERRORLEVEL out), and the
// faults a batch file can hold.
#include <map>
#include <string>

#include "tests/shell/shell_fixture.h"

namespace {

using shell_testing::Output;
using shell_testing::ShellTest;

struct BatchCase {
  const char* name;
  std::string batch;                          // C:\T.BAT
  std::map<std::string, std::string> files;   // further files on C:
  std::string args;
  std::string keys;
  std::string screen;                         // what stays on the screen
  int errorLevel;                             // the exit code of /C
};

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

class BatchTest : public ShellTest {
 protected:
  void RunCases(const std::vector<BatchCase>& cases) {
    for (const BatchCase& c : cases) {
      SCOPED_TRACE(c.name);
      for (const auto& [path, text] : c.files) machine.WriteFile(path, text);
      const platform::RunResult result = RunBatch(c.batch, c.args, c.keys);
      EXPECT_EQ(Output(result), c.screen);
      EXPECT_EQ(result.exitCode, c.errorLevel);
    }
  }
};

TEST_F(BatchTest, Constructs) {
  const std::vector<BatchCase> cases = {
      {"echo", "@ECHO OFF\r\nECHO Hallo Welt\r\nECHO.\r\necho   zwei  Blanks\r\nECHO\r\n", {}, "", "",
       "Hallo Welt\n\n  zwei  Blanks\nECHO ist ausgeschaltet", 0},
      {"echo on shows the lines with the prompt", "@ECHO OFF\r\nECHO ON\r\nREM nur Notiz\r\n@ECHO still\r\n", {},
       "", "", "\nC:\\>REM nur Notiz\nstill", 0},
      {"lines end at CR, LF or both; Ctrl-Z ends the file", "@ECHO OFF\nECHO a\rECHO b\r\nECHO c\x1A\r\nECHO nie\r\n",
       {}, "", "", "a\nb\nc", 0},
      {"variables", "@ECHO OFF\r\nSET NAME=Welt\r\nECHO Hallo %NAME%! [%FEHLT%] 100%%\r\nSET name=\r\nECHO [%NAME%]\r\n",
       {}, "", "", "Hallo Welt! [] 100%\n[]", 0},
      {"set lists the environment", "@ECHO OFF\r\nSET B=2\r\nSET A=1\r\nSET\r\n", {}, "", "", "B=2\nA=1", 0},
      {"parameters and SHIFT", "@ECHO OFF\r\nECHO %0 %1 %2 [%3]\r\nSHIFT\r\nECHO %0 %1\r\n", {}, "eins,zwei", "",
       "C:\\T.BAT eins zwei []\neins zwei", 0},
      {"goto", "@ECHO OFF\r\nGOTO weiter\r\nECHO nie\r\n:WEITER\r\nECHO da\r\n", {}, "", "", "da", 0},
      {"goto loop with a counter",
       "@ECHO OFF\r\nSET N=\r\n:nochmal\r\nSET N=%N%x\r\nIF NOT %N%==xxx GOTO NOCHMAL\r\nECHO %N%\r\n", {}, "", "", "xxx",
       0},
      {"labels count by their first eight characters", "@ECHO OFF\r\nGOTO langesziel\r\n:LANGESZIEL2\r\nECHO da\r\n",
       {}, "", "", "da", 0},
      {"if a==b", "@ECHO OFF\r\nIF %1==ja ECHO eins\r\nIF \"%2\"==\"\" ECHO zwei leer\r\nIF %1 == JA ECHO nie\r\n",
       {}, "ja", "", "eins\nzwei leer", 0},
      {"if exist", "@ECHO OFF\r\nIF EXIST C:\\T.BAT ECHO ja\r\nIF NOT EXIST FEHLT.TXT ECHO nein\r\nIF EXIST *.BAT ECHO wild\r\n",
       {}, "", "", "ja\nnein\nwild", 0},
      {"errorlevel of a program",
       "@ECHO OFF\r\nC:\\BIN\\STANDIN 3\r\nIF ERRORLEVEL 4 ECHO vier\r\nIF ERRORLEVEL 3 ECHO drei\r\n"
       "IF NOT ERRORLEVEL 3 ECHO nie\r\n",
       {}, "", "", "STANDIN\ndrei", 3},
      {"path search", "@ECHO OFF\r\nPATH c:\\dos;C:\\BIN\r\nSTANDIN 7\r\nPATH\r\nPATH ;\r\nPATH\r\n", {}, "", "",
       "STANDIN\nPATH=C:\\DOS;C:\\BIN\nKein Pfad", 7},
      {"call returns, a plain batch line chains",
       "@ECHO OFF\r\nCALL SUB eins\r\nECHO zurueck\r\nSUB zwei\r\nECHO nie\r\n", {{"SUB.BAT", "@ECHO in SUB %1\r\n"}},
       "", "", "in SUB eins\nzurueck\nin SUB zwei", 0},
      {"lh runs the rest of the line", "@ECHO OFF\r\nLH /L:1,4000 C:\\BIN\\STANDIN 5\r\nLOADHIGH BIN\\STANDIN.EXE 6\r\n", {},
       "", "", "STANDIN\nSTANDIN", 6},
      {"cd and drives", "@ECHO OFF\r\nMD UNTER\r\nCD UNTER\r\nCD\r\nCD..\r\nCD\r\nQ:\r\nCD FEHLT\r\nCD Q:\\\r\nC:\r\n",
       {}, "", "", "C:\\UNTER\nC:\\\nUngültige Laufwerksangabe\nUngültiges Verzeichnis\nUngültige Laufwerksangabe", 0},
      {"prompt", "PROMPT $N$G\r\nECHO x\r\n", {}, "", "", "\nC:\\>PROMPT $N$G\n\nC>ECHO x\nx", 0},
      {"pause", "@ECHO OFF\r\nPAUSE\r\nECHO weiter\r\n", {}, "", "<Down>",
       "Eine beliebige Taste drücken, um fortzusetzen . . .\nweiter", 0},
      {"ctrl-c at a pause may end the batch files", "@ECHO OFF\r\nCALL SUB\r\nECHO nie\r\n",
       {{"SUB.BAT", "PAUSE\r\nECHO nie\r\n"}}, "", "\u2665x<Enter><Down>\u2665j",
       "Eine beliebige Taste drücken, um fortzusetzen . . .^C\nBatchvorgang abbrechen (J/N)? j", 0},
      {"a capital J ends them too", "@ECHO OFF\r\nPAUSE\r\nECHO nie\r\n", {}, "", "\u2665J",
       "Eine beliebige Taste drücken, um fortzusetzen . . .^C\nBatchvorgang abbrechen (J/N)? J", 0},
      {"or go on", "@ECHO OFF\r\nPAUSE\r\nECHO weiter\r\n", {}, "", "\u2665n",
       "Eine beliebige Taste drücken, um fortzusetzen . . .^C\nBatchvorgang abbrechen (J/N)? n\nweiter", 0},
      {"or with a capital N", "@ECHO OFF\r\nPAUSE\r\nECHO weiter\r\n", {}, "", "\u2665xN",
       "Eine beliebige Taste drücken, um fortzusetzen . . .^C\nBatchvorgang abbrechen (J/N)? N\nweiter", 0},
      {"cls", "@ECHO OFF\r\nECHO vorher\r\nCLS\r\nECHO nachher\r\n", {}, "", "", "nachher", 0},
      {"for", "@ECHO OFF\r\nFOR %%D IN (eins,zwei drei) DO ECHO [%%D]\r\nFOR %%F IN (*.BAT C:\\BIN\\*.EXE) DO ECHO %%F\r\n",
       {{"SUB.BAT", ""}}, "", "", "[eins]\n[zwei]\n[drei]\nSUB.BAT\nT.BAT\nSTANDIN.EXE", 0},
      {"ver", "@VER\r\n", {}, "", "", "\nTaktwerk-DOS Version 1.0", 0},
  };
  RunCases(cases);
}

TEST_F(BatchTest, FaultsGiveAMessageAndTheBatchGoesOnOrEnds) {
  const std::string longLine = "ECHO " + std::string(995, 'x');
  const std::vector<BatchCase> cases = {
      {"unknown command", "@ECHO OFF\r\nGIBTESNICHT /x\r\nC:\\BIN\\STANDIN.TXT\r\nECHO weiter\r\n", {}, "", "",
       "Befehl oder Dateiname nicht gefunden.\nBefehl oder Dateiname nicht gefunden.\nweiter", 0},
      {"an unknown command keeps the errorlevel", "@ECHO OFF\r\nC:\\BIN\\STANDIN 4\r\nFEHLT\r\n", {}, "", "",
       "STANDIN\nBefehl oder Dateiname nicht gefunden.", 4},
      {"missing label", "@ECHO OFF\r\nGOTO FEHLT\r\nECHO nie\r\n", {}, "", "", "Sprungmarke nicht gefunden", 0},
      {"a missing label ends only the called batch", "@ECHO OFF\r\nCALL SUB\r\nECHO zurueck\r\n",
       {{"SUB.BAT", "GOTO\r\nECHO nie\r\n"}}, "", "", "Sprungmarke nicht gefunden\nzurueck", 0},
      {"a line of 1000 characters is cut at 127", "@ECHO OFF\r\n" + longLine + "\r\nECHO weiter\r\n", {}, "", "",
       "Zeile zu lang, nach 127 Zeichen abgeschnitten\n" + std::string(80, 'x') + "\n" + std::string(42, 'x') +
           "\nweiter",
       0},
      {"a batch that calls itself forever", "@ECHO OFF\r\nCALL C:\\T.BAT\r\nECHO zurueck\r\n", {}, "", "",
       // The sixteenth refuses its CALL; then each of them ends.
       "Zu viele verschachtelte Batchaufrufe (CALL)" + Repeated("\nzurueck", 16), 0},
      {"if without its parts", "@ECHO OFF\r\nIF %1==ja ECHO ja\r\nIF ERRORLEVEL x ECHO x\r\nIF EXIST\r\nIF a==a\r\n", {}, "",
       "", "Syntaxfehler\nSyntaxfehler\nSyntaxfehler\nSyntaxfehler", 0},
      {"a batch that deletes itself", "@ECHO OFF\r\nDEL C:\\T.BAT\r\nECHO nie\r\n", {}, "", "", "Batchdatei fehlt", 0},
      {"for without its parts", "@ECHO OFF\r\nFOR %%D IN eins DO ECHO\r\nFOR %%D IN (a) ECHO\r\nFOR X IN (a) DO ECHO\r\n"
       "FOR %%D IN (a) DO FOR %%E IN (b) DO ECHO\r\n",
       {}, "", "", "Syntaxfehler\nSyntaxfehler\nSyntaxfehler\nFOR kann nicht verschachtelt werden", 0},
      {"set without a name", "@ECHO OFF\r\nSET =x\r\nSET NAME\r\n", {}, "", "", "Syntaxfehler\nSyntaxfehler", 0},
  };
  RunCases(cases);
}

TEST_F(BatchTest, ALineOfAThousandCharactersAtTheCommandLineIsCut) {
  const platform::RunResult result = RunLine("ECHO " + std::string(995, 'y'));
  EXPECT_EQ(Output(result), std::string(80, 'y') + "\n" + std::string(42, 'y'));
}

}  // namespace
