// The prompt: typing and editing, the machine's start through AUTOEXEC.BAT, and how a headless
// run ends when its key script is used up.
#include "tests/shell/shell_fixture.h"
#include "tests/support/screen_text.h"

#include "platform/services.h"

namespace {

using shell_testing::Output;
using shell_testing::Rows;
using shell_testing::ShellTest;
using testing_support::Golden;

class PromptTest : public ShellTest {};

TEST_F(PromptTest, KeysAreEchoedAndBackspaceEditsTheLine) {
  const platform::RunResult result = Run({}, "ECHX<BS>O hallo<Enter>Q:<Enter>");
  EXPECT_EQ(result.exitCode, 0);  // the script was used up at the prompt
  EXPECT_EQ(Rows(result), Golden(R"(
C:\>ECHO hallo|
hallo|
|
C:\>Q:|
Ungültige Laufwerksangabe|
|
C:\>|
)"));
}

TEST_F(PromptTest, EscStartsTheLineAfreshAndEmptyLinesGiveANewPrompt) {
  const platform::RunResult result = Run({}, "DIR<Esc>VER<Enter><Enter>");
  EXPECT_EQ(Rows(result), Golden(R"(
C:\>DIR\|
VER|
|
MS-DOS Version 6.22|
|
C:\>|
C:\>|
)"));
}

TEST_F(PromptTest, TheLastLineIsTheTemplateOfTheNext) {
  const platform::RunResult result = Run(
      {},
      "ECHO eins<Enter><F1><F1><F1><F1> zwei<Enter><F3><Left><Left>ei<Enter>ECHO<F3><Esc><F3><Enter>");
  EXPECT_EQ(Rows(result), Golden(R"(
C:\>ECHO eins|
eins|
|
C:\>ECHO zwei|
zwei|
|
C:\>ECHO zwei|
zwei|
|
C:\>ECHO zwei\|
ECHO zwei|
zwei|
|
C:\>|
)"));
}

TEST_F(PromptTest, BackspaceTakesACharacterBackAcrossTheLineStart) {
  const std::string word(78, 'w');  // "C:\>" and 76 characters fill the first row
  const platform::RunResult result = Run({}, "ECHO " + word + "<BS><BS><BS><Enter>");
  EXPECT_EQ(Rows(result), Golden(R"(
C:\>ECHO wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww|
wwww|
wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww|
|
C:\>|
)"));
}

TEST_F(PromptTest, CtrlCAtThePromptDropsTheLine) {
  // The key script types Ctrl-C as the glyph of code 3.
  const platform::RunResult result = Run({}, "ECHO x\u2665ECHO y<Enter>");
  EXPECT_EQ(Rows(result), Golden(R"(
C:\>ECHO x^C|
C:\>ECHO y|
y|
|
C:\>|
)"));
}

TEST_F(PromptTest, ExitEndsTheInterpreter) {
  const platform::RunResult result = Run({}, "EXIT<Enter>ECHO nie<Enter>");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(Output(result), "C:\\>EXIT");
  EXPECT_TRUE(platform::KeyPressed());  // nobody read what came after
}

TEST_F(PromptTest, TheScriptUsedUpInsideAProgramOrAPauseStays124) {
  machine.WriteFile("BIN/STANDIN.TXT", "0 key");
  struct Case {
    const char* name;
    const char* keys;
    int exitCode;
  };
  const Case cases[] = {
      {"at the prompt after a program", "C:\\BIN\\STANDIN<Enter>x", 0},
      {"inside the program", "C:\\BIN\\STANDIN<Enter>", 124},
      {"at a pause", "PAUSE<Enter>", 124},
      {"at DATE's question", "DATE<Enter>", 124},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run({}, c.keys).exitCode, c.exitCode);
  }
}

TEST_F(PromptTest, TheMachineStartRunsAutoexecThenThePromptWithEchoOn) {
  machine.WriteFile("AUTOEXEC.BAT",
                    "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\BIN\r\nSTANDIN 3\r\nECHO Start\r\n");
  const platform::RunResult result = Run({"/P"}, "IF ERRORLEVEL 3 ECHO drei<Enter>");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(Rows(result), Golden(R"(
MS-DOS wird gestartet...|
|
STANDIN|
Start|
|
C:\>IF ERRORLEVEL 3 ECHO drei|
drei|
|
C:\>|
)"));
}

TEST_F(PromptTest, TheMachineStartsInterpreterGoesOnAfterExitInABatchFile) {
  machine.WriteFile("AUTOEXEC.BAT", "@ECHO OFF\r\nCALL SUB\r\nEXIT\r\nECHO weiter\r\n");
  machine.WriteFile("SUB.BAT", "@EXIT\r\n@ECHO im SUB\r\n");
  const platform::RunResult result = Run({"/P"}, "EXIT<Enter>ECHO nie<Enter>");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(Rows(result), Golden(R"(
MS-DOS wird gestartet...|
|
im SUB|
weiter|
|
C:\>EXIT|
)"));
}

TEST_F(PromptTest, TheMachineStartWithoutAPromptEndsAfterAutoexec) {
  machine.WriteFile("AUTOEXEC.BAT", "@ECHO OFF\r\nC:\\BIN\\STANDIN 3\r\nECHO Start\r\n");
  const platform::RunResult result = Run({"/P", "/N"}, "nie gelesen");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(Rows(result), Golden(R"(
MS-DOS wird gestartet...|
|
STANDIN|
Start|
)"));
}

TEST_F(PromptTest, TheMachineStartWithoutAutoexecGoesToThePrompt) {
  EXPECT_EQ(Rows(Run({"/P"}, "")), Golden(R"(
MS-DOS wird gestartet...|
|
|
C:\>|
)"));
  EXPECT_EQ(Output(Run({"/P", "/N"}, "")), "MS-DOS wird gestartet...");
}

TEST_F(PromptTest, SlashQuestionShowsTheInterpretersUsage) {
  const platform::RunResult result = Run({"/?"}, "");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(testing_support::Row(result, 3),
            "COMMAND [[Laufwerk:]Pfad] [Gerät] [/E:nnnnn] [/P [/N]] [/C Befehl | /K Befehl]");
}

TEST_F(PromptTest, AnUnknownSwitchIsRefused) {
  const platform::RunResult result = Run({"/X"}, "");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(Output(result), "Ungültiger Schalter - /X");
}

TEST_F(PromptTest, AChildInterpretersPromptAlsoEndsTheRunNormally) {
  InstallCommandCom();
  const platform::RunResult result = Run({}, "COMMAND<Enter>ECHO innen<Enter>");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(Rows(result), Golden(R"(
C:\>COMMAND|
|
MS-DOS Version 6.22|
|
C:\>ECHO innen|
innen|
|
C:\>|
)"));
}

TEST_F(PromptTest, AChildInterpreterTakesACopyOfTheEnvironmentInABlockOfItsSize) {
  InstallCommandCom();
  const std::string eighty(80, 'x');
  machine.WriteFile("GROSS.BAT", "@SET G=" + eighty + "\r\n@SET H=" + eighty + "\r\n@SET I=" +
                                     eighty + "\r\n@IF NOT \"%I%\"==\"\" ECHO I ist da\r\n");
  const platform::RunResult result =
      Run({},
          "SET X=eins<Enter>COMMAND /C SET X=zwei<Enter>COMMAND /C GROSS<Enter>"
          "COMMAND /E:1024 /C GROSS<Enter>COMMAND /E:99 /C ECHO %X%<Enter>SET<Enter>");
  EXPECT_EQ(Rows(result), Golden(R"(
C:\>SET X=eins|
|
C:\>COMMAND /C SET X=zwei|
|
C:\>COMMAND /C GROSS|
Kein Platz mehr im Umgebungsbereich|
|
C:\>COMMAND /E:1024 /C GROSS|
I ist da|
|
C:\>COMMAND /E:99 /C ECHO %X%|
Ungültige Umgebungsgröße angegeben|
%X%|
|
C:\>SET|
COMSPEC=C:\COMMAND.COM|
X=eins|
|
C:\>|
)"));
}

TEST_F(PromptTest, KRunsALineAndStaysPAtAPromptRunsTheStartFileAndStaysForGood) {
  InstallCommandCom();
  machine.WriteFile("AUTOEXEC.BAT", "@ECHO OFF\r\nPROMPT [$P]\r\nECHO Start\r\n");
  const platform::RunResult result =
      Run({}, "COMMAND /K ECHO hier<Enter>EXIT<Enter>COMMAND /P<Enter>EXIT<Enter>VER<Enter>");
  EXPECT_EQ(Rows(result), Golden(R"(
C:\>COMMAND /K ECHO hier|
hier|
|
C:\>EXIT|
|
C:\>COMMAND /P|
Start|
|
[C:\]EXIT|
|
[C:\]VER|
|
MS-DOS Version 6.22|
|
[C:\]|
)"));
}

TEST_F(PromptTest, AChildInterpreterEndsWithItsErrorlevel) {
  InstallCommandCom();
  const platform::RunResult result =
      Run({}, "COMMAND /C C:\\BIN\\STANDIN 9<Enter>IF ERRORLEVEL 9 ECHO neun<Enter>");
  EXPECT_EQ(Rows(result), Golden(R"(
C:\>COMMAND /C C:\BIN\STANDIN 9|
STANDIN|
|
C:\>IF ERRORLEVEL 9 ECHO neun|
neun|
|
C:\>|
)"));
}

}  // namespace
