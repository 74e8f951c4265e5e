// Batch files: their constructs as a table (batch text in, screen and ERRORLEVEL out), and the
// faults a batch file can hold.
#include <map>
#include <string>

#include "tests/shell/shell_fixture.h"
#include "tests/support/screen_text.h"

namespace {

using shell_testing::Rows;
using testing_support::Golden;
using shell_testing::ShellTest;

struct BatchCase {
  const char* name;
  std::string batch;                         // C:\T.BAT
  std::map<std::string, std::string> files;  // further files on C:
  std::string args;
  std::string keys;
  std::string screen;  // what stays on the screen, a golden
  int errorLevel;      // the exit code of /C; 130 when Ctrl-C broke it off
};

class BatchTest : public ShellTest {
 protected:
  void RunCases(const std::vector<BatchCase>& cases) {
    for (const BatchCase& c : cases) {
      SCOPED_TRACE(c.name);
      for (const auto& [path, text] : c.files) machine.WriteFile(path, text);
      const platform::RunResult result = RunBatch(c.batch, c.args, c.keys);
      EXPECT_EQ(Rows(result), Golden(c.screen));
      EXPECT_EQ(result.exitCode, c.errorLevel);
    }
  }
};

TEST_F(BatchTest, Constructs) {
  const std::vector<BatchCase> cases = {
      {"echo",
       "@ECHO OFF\r\nECHO Hallo Welt\r\nECHO.\r\necho   zwei  Blanks\r\nECHO\r\n",
       {},
       "",
       "",
       R"(
Hallo Welt|
|
  zwei  Blanks|
ECHO ist ausgeschaltet|
)",
       0},
      {"echo on shows the lines with the prompt",
       "@ECHO OFF\r\nECHO ON\r\nREM nur Notiz\r\n@ECHO still\r\n",
       {},
       "",
       "",
       R"(
|
C:\>REM nur Notiz|
still|
)",
       0},
      {"lines end at CR, LF or both; Ctrl-Z ends the file",
       "@ECHO OFF\nECHO a\rECHO b\r\nECHO c\x1A\r\nECHO nie\r\n",
       {},
       "",
       "",
       R"(
a|
b|
c|
)",
       0},
      {"variables",
       "@ECHO OFF\r\nSET NAME=Welt\r\nECHO Hallo %NAME%! [%FEHLT%] 100%%\r\nSET name=\r\nECHO [%NAME%]\r\n",
       {},
       "",
       "",
       R"(
Hallo Welt! [] 100%|
[]|
)",
       0},
      {"blanks around the = belong to the name and the value",
       "@ECHO OFF\r\nSET X = eins\r\nECHO [%X%] [%X %]\r\nSET\r\n",
       {},
       "",
       "",
       R"(
[] [ eins]|
COMSPEC=C:\COMMAND.COM|
X = eins|
)",
       0},
      {"set lists the environment",
       "@ECHO OFF\r\nSET B=2\r\nSET A=1\r\nSET\r\n",
       {},
       "",
       "",
       R"(
COMSPEC=C:\COMMAND.COM|
B=2|
A=1|
)",
       0},
      {"parameters and SHIFT",
       "@ECHO OFF\r\nECHO %0 %1 %2 [%3]\r\nSHIFT\r\nECHO %0 %1\r\n",
       {},
       "eins,zwei",
       "",
       R"(
C:\T.BAT eins zwei []|
eins zwei|
)",
       0},
      {"goto :label",
       "@ECHO OFF\r\nGOTO :weiter\r\nECHO nie\r\n:WEITER\r\nECHO da\r\n",
       {},
       "",
       "",
       R"(
da|
)",
       0},
      {"goto loop with a counter",
       "@ECHO OFF\r\nSET N=\r\n:nochmal\r\nSET N=%N%x\r\nIF NOT %N%==xxx GOTO NOCHMAL\r\nECHO %N%\r\n",
       {},
       "",
       "",
       R"(
xxx|
)",
       0},
      {"labels count by their first eight characters",
       "@ECHO OFF\r\nGOTO langesziel\r\n:LANGESZIEL2\r\nECHO da\r\n",
       {},
       "",
       "",
       R"(
da|
)",
       0},
      {"if a==b",
       "@ECHO OFF\r\nIF %1==ja ECHO eins\r\nIF \"%2\"==\"\" ECHO zwei leer\r\nIF %1 == JA ECHO nie\r\n",
       {},
       "ja",
       "",
       R"(
eins|
zwei leer|
)",
       0},
      {"if exist",
       "@ECHO OFF\r\nIF EXIST C:\\T.BAT ECHO ja\r\nIF NOT EXIST FEHLT.TXT ECHO nein\r\nIF EXIST *.BAT ECHO wild\r\n",
       {},
       "",
       "",
       R"(
ja|
nein|
wild|
)",
       0},
      {"errorlevel of a program",
       "@ECHO OFF\r\nC:\\BIN\\STANDIN 3\r\nIF ERRORLEVEL 4 ECHO vier\r\nIF ERRORLEVEL 3 ECHO drei\r\n"
       "IF NOT ERRORLEVEL 3 ECHO nie\r\n",
       {},
       "",
       "",
       R"(
STANDIN|
drei|
)",
       3},
      {"path search",
       "@ECHO OFF\r\nPATH c:\\dos;C:\\BIN\r\nSTANDIN 7\r\nPATH\r\nPATH ;\r\nPATH\r\n",
       {},
       "",
       "",
       R"(
STANDIN|
PATH=C:\DOS;C:\BIN|
Kein Pfad|
)",
       7},
      {"call returns, a plain batch line chains",
       "@ECHO OFF\r\nCALL SUB eins\r\nECHO zurueck\r\nSUB zwei\r\nECHO nie\r\n",
       {{"SUB.BAT", "@ECHO in SUB %1\r\n"}},
       "",
       "",
       R"(
in SUB eins|
zurueck|
in SUB zwei|
)",
       0},
      {"each batch file keeps its own echo: the caller's is back after CALL",
       "@ECHO OFF\r\nCALL SUB\r\nREM nicht gezeigt\r\nECHO zur\x81"
       "ck\r\n",
       {{"SUB.BAT", "ECHO ON\r\nREM in SUB\r\n"}},
       "",
       "",
       R"(
|
C:\>REM in SUB|
zurück|
)",
       0},
      {"a SET that does not fit the environment's 256 bytes changes nothing",
       "@ECHO OFF\r\nSET A=" + std::string(76, 'a') + "\r\nSET B=" + std::string(76, 'b') +
           "\r\nSET C=" + std::string(76, 'c') + "\r\nSET D=1\r\nECHO [%C%] [%D%]\r\nPATH C:\\" +
           std::string(73, 'p') + "\r\nPATH\r\nPROMPT " + std::string(76, '$') + "\r\nSET\r\n",
       {},
       "",
       "",
       "\nKein Platz mehr im Umgebungsbereich|\n[] [1]|\nKein Platz mehr im Umgebungsbereich|\n"
       "Kein Pfad|\nKein Platz mehr im Umgebungsbereich|\nCOMSPEC=C:\\COMMAND.COM|\nA=" +
           std::string(76, 'a') + "|\nB=" + std::string(76, 'b') + "|\nD=1|\n",
       0},
      {"lh runs the rest of the line",
       "@ECHO OFF\r\nLH /L:1,4000 C:\\BIN\\STANDIN 5\r\nLOADHIGH BIN\\STANDIN.EXE 6\r\n",
       {},
       "",
       "",
       R"(
STANDIN|
STANDIN|
)",
       6},
      {"cd and drives",
       "@ECHO OFF\r\nMD UNTER\r\nCD UNTER\r\nCD\r\nCD..\r\nCD\r\nQ:\r\nCD FEHLT\r\nCD Q:\\\r\nC:\r\n",
       {},
       "",
       "",
       R"(
C:\UNTER|
C:\|
Ungültige Laufwerksangabe|
Ungültiges Verzeichnis|
Ungültige Laufwerksangabe|
)",
       0},
      {"prompt",
       "PROMPT $N$G\r\nECHO x\r\n",
       {},
       "",
       "",
       R"(
|
C:\>PROMPT $N$G|
|
C>ECHO x|
x|
)",
       0},
      {"pause",
       "@ECHO OFF\r\nPAUSE\r\nECHO weiter\r\n",
       {},
       "",
       "<Down>",
       R"(
Eine beliebige Taste drücken, um fortzusetzen . . .|
weiter|
)",
       0},
      // Between the lines the interpreter takes a Ctrl-C that comes next and lets a <Wait> pass:
      // a <Wait> for each line before it, so that the Ctrl-C comes while PAUSE waits.
      {"ctrl-c at a pause may end the batch files",
       "@CALL SUB\r\nECHO nie\r\n",
       {{"SUB.BAT", "@PAUSE\r\nECHO nie\r\n"}},
       "",
       "<Wait 1><Wait 1>\u2665x<Enter><Down>\u2665j",
       R"(
Eine beliebige Taste drücken, um fortzusetzen . . .^C|
Stapelverarbeitung abbrechen (J/N)? j|
)",
       130},
      {"a capital J ends them too",
       "@PAUSE\r\nECHO nie\r\n",
       {},
       "",
       "<Wait 1>\u2665J",
       R"(
Eine beliebige Taste drücken, um fortzusetzen . . .^C|
Stapelverarbeitung abbrechen (J/N)? J|
)",
       130},
      {"or go on",
       "@PAUSE\r\n@ECHO weiter\r\n",
       {},
       "",
       "<Wait 1>\u2665n",
       R"(
Eine beliebige Taste drücken, um fortzusetzen . . .^C|
Stapelverarbeitung abbrechen (J/N)? n|
weiter|
)",
       0},
      {"or with a capital N",
       "@PAUSE\r\n@ECHO weiter\r\n",
       {},
       "",
       "<Wait 1>\u2665xN",
       R"(
Eine beliebige Taste drücken, um fortzusetzen . . .^C|
Stapelverarbeitung abbrechen (J/N)? N|
weiter|
)",
       0},
      {"ctrl-c between the lines ends an endless loop, called batch files included",
       "@ECHO OFF\r\nCALL SUB\r\nECHO nie\r\n",
       {{"SUB.BAT", ":A\r\nGOTO A\r\n"}},
       "",
       "<Wait 9000>\u2665j",
       R"(
^C|
Stapelverarbeitung abbrechen (J/N)? j|
)",
       130},
      {"or the batch goes on",
       "ECHO a\r\n@ECHO b\r\n",
       {},
       "",
       "\u2665n",
       R"(
^C|
Stapelverarbeitung abbrechen (J/N)? n|
|
C:\>ECHO a|
a|
b|
)",
       0},
      {"a program ended by ctrl-break asks too",
       "@C:\\BIN\\STANDIN\r\n@ECHO nie\r\n",
       {{"BIN/STANDIN.TXT", "0 key"}},
       "",
       "<Wait 1><Ctrl-C>j",
       R"(
STANDIN|
^C|
Stapelverarbeitung abbrechen (J/N)? j|
)",
       130},
      {"a listing stops at ctrl-c",
       "@DIR\r\n@ECHO nie\r\n",
       {},
       "",
       "<Wait 1><Ctrl-C>j",
       R"(
|
^C|
Stapelverarbeitung abbrechen (J/N)? j|
)",
       130},
      {"a ctrl-c in a FOR ends it",
       "@FOR %%A IN (1 2) DO PAUSE\r\n@ECHO nie\r\n",
       {},
       "",
       "<Wait 1>\u2665j",
       R"(
|
C:\>PAUSE|
Eine beliebige Taste drücken, um fortzusetzen . . .^C|
Stapelverarbeitung abbrechen (J/N)? j|
)",
       130},
      {"cls",
       "@ECHO OFF\r\nECHO vorher\r\nCLS\r\nECHO nachher\r\n",
       {},
       "",
       "",
       R"(
nachher|
)",
       0},
      {"for",
       "@ECHO OFF\r\nFOR %%D IN (eins,zwei drei) DO ECHO [%%D]\r\n"
       "FOR %%F IN (*.BAT C:\\BIN\\*.EXE c:..\\bin\\s*.exe) DO ECHO %%F\r\n",
       {{"SUB.BAT", ""}},
       "",
       "",
       R"(
[eins]|
[zwei]|
[drei]|
SUB.BAT|
T.BAT|
C:\BIN\STANDIN.EXE|
c:..\bin\STANDIN.EXE|
)",
       0},
      {"for runs each called batch file to its end before the next item",
       "@ECHO OFF\r\nFOR %%D IN (a b c) DO CALL SUB %%D\r\nECHO danach\r\n",
       {{"SUB.BAT", "@ECHO OFF\r\nGOTO %1\r\n:A\r\nECHO eins\r\n:B\r\nECHO [%1]\r\n:C\r\n"}},
       "",
       "",
       R"(
eins|
[a]|
[b]|
danach|
)",
       0},
      {"for under echo on shows each command",
       "FOR %%D IN (a b) DO ECHO %%D\r\n@FOR %%D IN (c) DO @ECHO %%D\r\n",
       {},
       "",
       "",
       R"(
|
C:\>FOR %D IN (a b) DO ECHO %D|
|
C:\>ECHO a|
a|
|
C:\>ECHO b|
b|
c|
)",
       0},
      {"ver",
       "@VER\r\n",
       {},
       "",
       "",
       R"(
|
MS-DOS Version 6.22|
)",
       0},
  };
  RunCases(cases);
}

TEST_F(BatchTest, FaultsGiveAMessageAndTheBatchGoesOnOrEnds) {
  const std::string longLine = "ECHO " + std::string(995, 'x');
  const std::vector<BatchCase> cases = {
      {"unknown command",
       "@ECHO OFF\r\nGIBTESNICHT /x\r\nC:\\BIN\\STANDIN.TXT\r\nECHO weiter\r\n",
       {},
       "",
       "",
       R"(
Befehl oder Dateiname nicht gefunden.|
Befehl oder Dateiname nicht gefunden.|
weiter|
)",
       0},
      {"an unknown command keeps the errorlevel",
       "@ECHO OFF\r\nC:\\BIN\\STANDIN 4\r\nFEHLT\r\n",
       {},
       "",
       "",
       R"(
STANDIN|
Befehl oder Dateiname nicht gefunden.|
)",
       4},
      {"missing label",
       "@ECHO OFF\r\nGOTO FEHLT\r\nECHO nie\r\n",
       {},
       "",
       "",
       R"(
Sprungmarke nicht gefunden|
)",
       0},
      {"a missing label ends only the called batch",
       "@ECHO OFF\r\nCALL SUB\r\nECHO zurueck\r\n",
       {{"SUB.BAT", "GOTO\r\nECHO nie\r\n"}},
       "",
       "",
       R"(
Sprungmarke nicht gefunden|
zurueck|
)",
       0},
      {"a line of 1000 characters is cut at 127",
       "@ECHO OFF\r\n" + longLine + "\r\nECHO weiter\r\n",
       {},
       "",
       "",
       R"(
Zeile zu lang, nach 127 Zeichen abgeschnitten|
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx|
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx|
weiter|
)",
       0},
      {"a batch that calls itself forever",
       "@ECHO OFF\r\nCALL C:\\T.BAT\r\nECHO zurueck\r\n",
       {},
       "",
       "",
       R"(
Zu viele verschachtelte Batchaufrufe (CALL)|
zurueck|
zurueck|
zurueck|
zurueck|
zurueck|
zurueck|
zurueck|
zurueck|
zurueck|
zurueck|
zurueck|
zurueck|
zurueck|
zurueck|
zurueck|
zurueck|
)",
       0},
      {"if without its parts",
       "@ECHO OFF\r\nIF %1==ja ECHO ja\r\nIF ERRORLEVEL x ECHO x\r\nIF EXIST\r\nIF a==a\r\n",
       {},
       "",
       "",
       R"(
Syntaxfehler|
Syntaxfehler|
Syntaxfehler|
Syntaxfehler|
)",
       0},
      {"a batch that deletes itself",
       "@ECHO OFF\r\nDEL C:\\T.BAT\r\nECHO nie\r\n",
       {},
       "",
       "",
       R"(
Batchdatei fehlt|
)",
       0},
      {"for without its parts",
       "@ECHO OFF\r\nFOR %%D IN eins DO ECHO\r\nFOR %%D IN (a) ECHO\r\nFOR X IN (a) DO ECHO\r\n"
       "FOR %%D IN (a) DO FOR %%E IN (b) DO ECHO\r\n",
       {},
       "",
       "",
       R"(
Syntaxfehler|
Syntaxfehler|
Syntaxfehler|
FOR kann nicht verschachtelt werden|
)",
       0},
      {"set without a name",
       "@ECHO OFF\r\nSET =x\r\nSET NAME\r\n",
       {},
       "",
       "",
       R"(
Syntaxfehler|
Syntaxfehler|
)",
       0},
  };
  RunCases(cases);
}

TEST_F(BatchTest, ALineOfAThousandCharactersAtTheCommandLineIsCut) {
  const platform::RunResult result = RunLine("ECHO " + std::string(995, 'y'));
  EXPECT_EQ(Rows(result), Golden(R"(
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy|
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy|
)"));
}

}  // namespace
