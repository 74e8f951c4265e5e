// CHOICE.COM, MEM.EXE and DOSKEY.COM: their command lines and texts as rules, and their runs
// from batch files and the prompt, as one executable under their names in C:\DOS.
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "shell/base/memory_model.h"
#include "shell/external/choice.h"
#include "shell/external/external.h"
#include "shell/external/mem.h"
#include "shell/programs.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/screen_text.h"

namespace {

namespace ext = shell::external;
using platform::MemoryUse;
using shell_testing::Rows;
using shell_testing::ShellTest;
using testing_support::Golden;

// The programs are checked on two levels. First the parsers of CHOICE and MEM, the tables of MEM
// and the lookup by program name are called directly, with fixed command lines and a fixed list of
// memory blocks. Then DosProgramsTest installs the programs on its machine and runs them through
// RunLine, RunBatch and Run, where keys, exit codes and what stays resident between two commands
// come in. The sizes agree across both levels, so a change in the memory model shows in the direct
// tables and in the run of MEM.
TEST(Choice, ItsCommandLine) {
  using ext::ChoiceParse;
  struct Case {
    const char* commandLine;
    ChoiceParse parse;
    const char* prompt;
    const char* timeout;  // "N,5", "" without /T
  };
  // Without /S the keys become capitals, umlauts in code page 437 included: \x84 and \x94 turn
  // into \x8E and \x99. The key of /T follows the same rule, so /tn matches N, but with /S a small
  // n is none of J and N and is refused. Blanks at the end of the text are dropped unless quotes
  // hold them; quotes also keep the / in 1/2 from starting a switch.
  const Case cases[] = {
      {"", ChoiceParse::kOk, "[J,N]?", ""},
      {"Weiter", ChoiceParse::kOk, "Weiter[J,N]?", ""},
      {"/C:JN /T:N,5 Weiter", ChoiceParse::kOk, "Weiter[J,N]?", "N,5"},
      {"/cjna /tn,10 Mit  Netz ", ChoiceParse::kOk, "Mit  Netz[J,N,A]?", "N,10"},
      {"Wahl /C:123", ChoiceParse::kOk, "Wahl[1,2,3]?", ""},
      {"/N Taste: ", ChoiceParse::kOk, "Taste:", ""},
      {"/S /C:aA \"1/2 \"", ChoiceParse::kOk, "1/2 [a,A]?", ""},
      {"/C:\x84\x94 \x8E oder \x99", ChoiceParse::kOk, "\x8E oder \x99[\x8E,\x99]?", ""},
      {"/T:N,0", ChoiceParse::kOk, "[J,N]?", "N,0"},
      {"/X", ChoiceParse::kBadSwitch, "", ""},
      {"/C:", ChoiceParse::kBadKeys, "", ""},
      {"/T:N,100", ChoiceParse::kBadTimeout, "", ""},
      {"/T:N", ChoiceParse::kBadTimeout, "", ""},
      {"/T:X,5", ChoiceParse::kTimeoutNoChoice, "", ""},
      {"/S /T:n,5", ChoiceParse::kTimeoutNoChoice, "", ""},
      {"eins /N zwei", ChoiceParse::kTwoTexts, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    ext::ChoiceOptions options;
    std::string wrong;
    ASSERT_EQ(ext::ParseChoiceLine(c.commandLine, options, wrong), c.parse);
    // After a mistake the options are not compared, so the empty prompt and timeout in those rows
    // state nothing.
    if (c.parse != ChoiceParse::kOk) continue;
    EXPECT_EQ(ext::ChoicePrompt(options), c.prompt);
    // The flag is needed because 0 seconds is a valid timeout: /T:N,0 gives "N,0", a line without
    // /T the empty text.
    EXPECT_EQ(options.timed ? std::string(1, options.timeoutKey) + "," +
                                  std::to_string(options.timeoutSeconds)
                            : std::string(),
              c.timeout);
  }
  ext::ChoiceOptions options;
  std::string wrong;
  ASSERT_EQ(ext::ParseChoiceLine("/C:JNA", options, wrong), ChoiceParse::kOk);
  // Positions count from 1 in the order of /C, and 0 means none of the keys. The small j finds J
  // because /S is off.
  EXPECT_EQ(ext::ChoiceOfKey(options, 'j'), 1);
  EXPECT_EQ(ext::ChoiceOfKey(options, 'A'), 3);
  EXPECT_EQ(ext::ChoiceOfKey(options, 'x'), 0);
  // Parses into the options of the line before, so the new keys have to replace the old ones:
  // added behind J, N and A they would give 3 for A, not 2.
  ASSERT_EQ(ext::ParseChoiceLine("/S /C:aA", options, wrong), ChoiceParse::kOk);
  EXPECT_EQ(ext::ChoiceOfKey(options, 'A'), 2);
}

// View and module are compared after a mistake too. /C /F keeps the view named first, and /M
// without a name has already chosen kModule. The same view named twice, as /CLASSIFY /C, is no
// mistake.
TEST(Mem, ItsCommandLine) {
  using ext::MemParse;
  using ext::MemView;
  struct Case {
    std::vector<std::string> words;
    MemParse parse;
    MemView view;
    const char* module;
    bool pages;
  };
  const Case cases[] = {
      {{}, MemParse::kOk, MemView::kSummary, "", false},
      {{"/c", "/p"}, MemParse::kOk, MemView::kClassify, "", true},
      {{"/CLASSIFY", "/C"}, MemParse::kOk, MemView::kClassify, "", false},
      {{"/DEBUG"}, MemParse::kOk, MemView::kDebug, "", false},
      {{"/F", "/PAGE"}, MemParse::kOk, MemView::kFree, "", true},
      {{"/M", "doskey"}, MemParse::kOk, MemView::kModule, "doskey", false},
      {{"/M:ANSI"}, MemParse::kOk, MemView::kModule, "ANSI", false},
      {{"/MODULE", "COMMAND"}, MemParse::kOk, MemView::kModule, "COMMAND", false},
      {{"/M"}, MemParse::kNoModule, MemView::kModule, "", false},
      {{"/C", "/F"}, MemParse::kTwoViews, MemView::kClassify, "", false},
      {{"/X"}, MemParse::kBadSwitch, MemView::kSummary, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    ext::MemOptions options;
    std::string wrong;
    EXPECT_EQ(ext::ParseMemWords(c.words, options, wrong), c.parse);
    EXPECT_EQ(options.view, c.view);
    EXPECT_EQ(options.module, c.module);
    EXPECT_EQ(options.pages, c.pages);
  }
}

// The interpreter with a 256-byte environment, DOSKEY and ANSI.SYS.
const std::vector<platform::MemoryBlock> kBlocks = {
    {"COMMAND", MemoryUse::kProgram, shell::kInterpreterBytes, false, {}},
    {"COMMAND", MemoryUse::kEnvironment, 256, false, {}},
    {"ANSI", MemoryUse::kDriver, shell::kAnsiDriverBytes, true, {}},
    {"DOSKEY", MemoryUse::kProgram, shell::kDoskeyCodeBytes + 512, true, {}},
};

// Brings the code page 437 lines into the UTF-8 text that Golden is compared with. The views all
// read the same kBlocks, so their numbers have to fit together.
std::string Lines(const ext::MemOptions& options) {
  std::string text;
  for (const std::string& line : ext::MemLines(options, kBlocks))
    text += platform::Cp437ToUtf8(line) + "\n";
  return text;
}

// MSDOS with 58,624 bytes, COMMAND, ANSI and DOSKEY use 70,656 together. From the 655,360 bytes of
// 640K that leaves 584,704, or 571K. Another size for one block moves the sums in several of these
// goldens.
TEST(Mem, TheTablesOfThePcsMemory) {
  ext::MemOptions options;
  EXPECT_EQ(Lines(options), Golden(R"(
|
Speichertyp          Gesamt =   Belegt +     Frei|
----------------  ---------   --------   --------|
Konventioneller        640K        69K       571K|
Oberer                   0K         0K         0K|
Reserviert             384K       384K         0K|
Erweiterter          3.072K         0K     3.072K|
----------------  ---------   --------   --------|
Speicher gesamt      4.096K       453K     3.643K|
|
Unter 1 MB             640K        69K       571K|
|
Größte ausführbare Programmgröße      571K (584.704 Byte)|
Größter freier oberer Speicherblock     0K       (0 Byte)|
)"));
  // COMMAND has two entries in kBlocks, its program and its environment, but one row here with the
  // sum of both.
  options.view = ext::MemView::kClassify;
  // Compared up to the word "Speicher-"; what the view prints from there on is not checked. If the
  // word were missing, find would return npos and substr the whole text.
  EXPECT_EQ(Lines(options).substr(0, Lines(options).find("Speicher-")), Golden(R"(
|
Programme im Speicher unter 1 MB:|
|
  Name                Gesamt =    Konventionell +  Oberer Speicher|
  --------  ----------------   ----------------   ----------------|
  MSDOS        58.624   (57K)      58.624   (57K)           0    (0K)|
  COMMAND       3.184    (3K)       3.184    (3K)           0    (0K)|
  ANSI          4.192    (4K)       4.192    (4K)           0    (0K)|
  DOSKEY        4.656    (5K)       4.656    (5K)           0    (0K)|
  Frei        584.704  (571K)     584.704  (571K)           0    (0K)|
|
)"));
  options.view = ext::MemView::kFree;
  // Segments count in units of 16 bytes: 1140 hex is 4,416, and times 16 that is the 70,656 bytes
  // in use below the free block.
  EXPECT_EQ(Lines(options), Golden(R"(
|
Freier konventioneller Speicher:|
|
  Segment            Gesamt|
  -------  ----------------|
   01140    584.704  (571K)|
|
Frei insgesamt:  584.704  (571K)|
|
Kein freier oberer Speicher.|
)"));
  options.view = ext::MemView::kModule;
  // The name is found without regard to case. Blocks lie in the order of kBlocks, so DOSKEY starts
  // behind MSDOS, COMMAND and ANSI at 58,624 + 3,184 + 4,192 = 66,000 bytes, which is segment 101D
  // hex.
  options.module = "doskey";
  EXPECT_EQ(Lines(options), Golden(R"(
|
DOSKEY belegt folgenden Speicher:|
|
  Segment  Bereich                  Gesamt  Art|
  -------  -------------  ----------------  --------------|
   0101D  Konventionell      4.656    (5K)  Programm|
|
  Insgesamt:                 4.656    (5K)|
)"));
  options.module = "MOUSE";
  EXPECT_EQ(Lines(options), Golden(R"(
|
MOUSE ist zur Zeit nicht im Speicher.|
)"));
}

TEST(DosPrograms, OneExecutableIsEachProgramByItsName) {
  // The names carry no extension and compare without regard to case, but as a whole: COMMAND2 is
  // not taken for COMMAND.
  for (const char* name : {"COMMAND", "MORE", "FIND", "SORT", "CHOICE", "MEM", "DOSKEY", "doskey"})
    EXPECT_NE(shell::ProgramNamed(name), nullptr) << name;
  for (const char* name : {"MOUSE", "COMMAND2", ""}) EXPECT_EQ(shell::ProgramNamed(name), nullptr);
}

class DosProgramsTest : public ShellTest {
 protected:
  // The override replaces the version of the base class, so that one is called here by name, ahead
  // of the installation that builds on the fixture.
  void SetUp() override {
    ShellTest::SetUp();
    InstallExternalCommands();
  }
};

// The exit code is the position of the key, so N out of J and N gives 2, also when the timeout
// chooses it. Waits are in milliseconds and /T in seconds: 3000 runs past the 2 seconds and J is
// taken before the n comes, while 1000 leaves the n in time. In the batch at the end b gives 2, so
// the IF for 3 fails, the one for 2 holds and its NOT fails.
TEST_F(DosProgramsTest, ChoiceWaitsForOneOfItsKeys) {
  struct Case {
    const char* name;
    const char* commandLine;
    const char* keys;
    const char* screen;
    int errorLevel;
  };
  const Case cases[] = {
      {"no key: the default after the timeout", "/C:JN /T:N,5 Weiter", "", "Weiter[J,N]?N", 2},
      {"a key before the timeout", "/C:JN /T:N,5 Weiter", "j", "Weiter[J,N]?J", 1},
      {"keys that are none of them beep and count nothing", "/C:ABC", "x<F1>c", "[A,B,C]?C", 3},
      {"the timeout passes in the PC's time", "/T:J,2 Jetzt", "<Wait 3000>n", "Jetzt[J,N]?J", 1},
      {"a key within it", "/T:J,2 Jetzt", "<Wait 1000>n", "Jetzt[J,N]?N", 2},
      {"a mistake ends it with 255", "/T:X,2", "", "CHOICE: Die Taste von /T ist keine der Tasten.",
       255},
      {"its usage", "/?", "", "Wartet, bis eine Taste aus einer Reihe von Tasten gedrückt wird.",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::RunResult result =
        RunLine("C:\\DOS\\CHOICE " + std::string(c.commandLine), c.keys);
    EXPECT_EQ(testing_support::Row(result, 1), c.screen);
    EXPECT_EQ(result.exitCode, c.errorLevel);
  }
  // ERRORLEVEL takes the position for the IF lines after it.
  EXPECT_EQ(Rows(RunBatch("@ECHO OFF\r\nC:\\DOS\\CHOICE /C:ABC\r\nIF ERRORLEVEL 3 ECHO drei\r\n"
                          "IF ERRORLEVEL 2 ECHO zwei\r\nIF NOT ERRORLEVEL 2 ECHO eins\r\n",
                          "", "b")),
            Golden(R"(
[A,B,C]?B|
zwei|
)"));
}

// The ^C stands on CHOICE's own row, and the question comes from the interpreter afterwards. With
// n the batch goes on at the line behind CHOICE.
TEST_F(DosProgramsTest, CtrlCAtChoiceAsksWhetherTheBatchFileEnds) {
  const platform::RunResult result =
      RunBatch("@C:\\DOS\\CHOICE Weiter\r\n@ECHO weiter\r\n", "", "<Wait 1><Ctrl-C>n");
  EXPECT_EQ(Rows(result), Golden(R"(
Weiter[J,N]?^C|
Stapelverarbeitung abbrechen (J/N)? n|
weiter|
)"));
}

// DOSKEY /H starts with the line that defines LS, because the lines typed before DOSKEY was
// resident are not in its history. In the macro $* stands for the words after LS and $T parts two
// commands; the second one is shown at a prompt of its own but does not enter the history.
TEST_F(DosProgramsTest, DoskeyStaysForTheLinesOfTheRun) {
  const platform::RunResult result = Run(
      {},
      "PATH C:\\DOS<Enter>DOSKEY /INSERT<Enter>DOSKEY LS=ECHO [$*]$TECHO zwei<Enter>LS a b<Enter>"
      "DOSKEY /H<Enter>DOSKEY /BUFSIZE=600<Enter>");
  EXPECT_EQ(Rows(result), Golden(R"(
C:\>PATH C:\DOS|
|
C:\>DOSKEY /INSERT|
DOSKEY installiert.|
|
C:\>DOSKEY LS=ECHO [$*]$TECHO zwei|
|
C:\>LS a b|
[a b]|
|
C:\>ECHO zwei|
zwei|
|
C:\>DOSKEY /H|
DOSKEY LS=ECHO [$*]$TECHO zwei|
LS a b|
DOSKEY /H|
|
C:\>DOSKEY /BUFSIZE=600|
Die Puffergröße gilt erst mit /REINSTALL.|
|
C:\>|
)"));
}

// The buffer of 1024 bytes is 512 larger than the one in kBlocks, hence 5,168 bytes instead of
// 4,656. No ANSI lies below it this time, so DOSKEY starts at 58,624 + 3,184 = 61,808 bytes, which
// is segment F17 hex.
TEST_F(DosProgramsTest, MemShowsWhatIsResident) {
  const platform::RunResult result =
      Run({}, "PATH C:\\DOS<Enter>DOSKEY /BUFSIZE=1024<Enter>MEM /M DOSKEY<Enter>");
  EXPECT_EQ(Rows(result), Golden(R"(
C:\>PATH C:\DOS|
|
C:\>DOSKEY /BUFSIZE=1024|
DOSKEY installiert.|
|
C:\>MEM /M DOSKEY|
|
DOSKEY belegt folgenden Speicher:|
|
  Segment  Bereich                  Gesamt  Art|
  -------  -------------  ----------------  --------------|
   00F17  Konventionell      5.168    (5K)  Programm|
|
  Insgesamt:                 5.168    (5K)|
|
C:\>|
)"));
}

}  // namespace
