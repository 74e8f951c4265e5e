// MORE, FIND and SORT: their rules as tables, and the programs run from the interpreter.
#include <string>

#include "shell/external/external.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/screen_text.h"

namespace {

using shell_testing::Rows;
using shell_testing::ShellTest;
using testing_support::Golden;
namespace ext = shell::external;

TEST(ExternalRules, ScreenRowsOfALine) {
  struct Case {
    std::string line;
    unsigned rows;
  };
  const Case cases[] = {
      {"", 1},
      {"a", 1},
      {std::string(79, 'x'), 1},
      {std::string(80, 'x'), 2},  // the cursor goes on to the next row, where the line ends
      {std::string(160, 'x'), 3},
      {"1234567\tx", 1},
      {std::string(10, '\t'), 2},
      {std::string(9, '\t') + "1234567", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ext::ScreenRows(c.line, 80), c.rows);
  }
}

TEST(ExternalRules, FindCommandLines) {
  struct Case {
    const char* line;
    ext::FindParse parse;
    const char* options;  // switches, text and files: "VCNI?|text|A B"
  };
  const Case cases[] = {
      {"\"a\"", ext::FindParse::kOk, "|a|"},
      {"/V /c /N /i \"Text\" A.TXT C:\\B.TXT", ext::FindParse::kOk, "VCNI|Text|A.TXT C:\\B.TXT"},
      {"\"a\" /C X.TXT", ext::FindParse::kOk, "C|a|X.TXT"},
      {"/v\"x\"", ext::FindParse::kOk, "V|x|"},
      {"\"zwei  Worte\"", ext::FindParse::kOk, "|zwei  Worte|"},
      {"\"sagt \"\"ja\"\"\" X", ext::FindParse::kOk, "|sagt \"ja\"|X"},
      {"\"\"", ext::FindParse::kOk, "||"},
      {"/?", ext::FindParse::kOk, "?||"},
      {"", ext::FindParse::kBadFormat, ""},
      {"a", ext::FindParse::kBadFormat, ""},
      {"X.TXT \"a\"", ext::FindParse::kBadFormat, ""},
      {"\"offen", ext::FindParse::kBadFormat, ""},
      {"/X \"a\"", ext::FindParse::kBadSwitch, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ext::FindOptions options;
    const ext::FindParse parse = ext::ParseFindLine(c.line, options);
    EXPECT_EQ(parse, c.parse);
    if (parse != ext::FindParse::kOk) continue;
    std::string shown = std::string(options.invert ? "V" : "") + (options.count ? "C" : "") +
                        (options.numbers ? "N" : "") + (options.ignoreCase ? "I" : "") +
                        (options.help ? "?" : "") + "|" + options.text + "|";
    for (size_t i = 0; i < options.files.size(); ++i)
      shown += (i > 0 ? " " : "") + options.files[i];
    EXPECT_EQ(shown, c.options);
  }
}

TEST(ExternalRules, FindComparesCapitalsWithI) {
  struct Case {
    const char* line;
    const char* text;
    bool ignoreCase;
    bool holds;
  };
  const Case cases[] = {
      {"Apfelbaum", "baum", false, true},
      {"Apfelbaum", "BAUM", false, false},
      {"Apfelbaum", "BAUM", true, true},
      {"\x8Epfel", "\x84pfel", true, true},  // Äpfel, äpfel
      {"\x8Epfel", "\x84pfel", false, false},
      {"Apfel", "\x84pfel", true, false},  // ä is no a
      {"Stra\xE1"
       "e",
       "STRA\xE1"
       "E",
       true, true},
      {"", "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " / " + c.text);
    EXPECT_EQ(ext::HoldsText(c.line, c.text, c.ignoreCase), c.holds);
  }
}

TEST(ExternalRules, SortSwitches) {
  struct Case {
    std::vector<platform::Text> words;
    ext::SortParse parse;
    const char* options;  // "R?|column|file" or the word refused
  };
  const Case cases[] = {
      {{}, ext::SortParse::kOk, "|1|"},
      {{"/r"}, ext::SortParse::kOk, "R|1|"},
      {{"/R", "/+10", "C:\\X.TXT"}, ext::SortParse::kOk, "R|10|C:\\X.TXT"},
      {{"/?"}, ext::SortParse::kOk, "?|1|"},
      {{"/+0"}, ext::SortParse::kBadSwitch, "/+0"},
      {{"/+"}, ext::SortParse::kBadSwitch, "/+"},
      {{"/+1x"}, ext::SortParse::kBadSwitch, "/+1x"},
      {{"/X"}, ext::SortParse::kBadSwitch, "/X"},
      {{"A.TXT", "B.TXT"}, ext::SortParse::kTooMany, "B.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    ext::SortOptions options;
    platform::Text wrong;
    const ext::SortParse parse = ext::ParseSortWords(c.words, options, wrong);
    EXPECT_EQ(parse, c.parse);
    const std::string shown = parse != ext::SortParse::kOk
                                  ? wrong
                                  : std::string(options.reverse ? "R" : "") +
                                        (options.help ? "?" : "") + "|" +
                                        std::to_string(options.column) + "|" + options.file;
    EXPECT_EQ(shown, c.options);
  }
}

TEST(ExternalRules, SortOrderIsGermanLettersWithoutCase) {
  struct Case {
    const char* a;
    const char* b;
    size_t column;
    int order;  // -1: a first, 1: b first, 0: alike
  };
  const Case cases[] = {
      {"apfel", "Birne", 1, -1},
      {"\x8Epfel", "Birne", 1, -1},  // Äpfel as Apfel
      {"Zitrone", "\x84pfel", 1, 1},
      {"stra\xE1"
       "e",
       "STRASE", 1, 0},            // ß as S
      {"\x82t\x82", "ETE", 1, 0},  // été
      {"a", "ab", 1, -1},
      {"", "a", 1, -1},
      {"10", "9", 1, -1},  // characters, not numbers
      {"xb", "ya", 2, 1},
      {"x", "ya", 2, -1},  // nothing from column 2 on comes first
      {"#1", "A", 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const int order = ext::SortsBefore(c.a, c.b, c.column)   ? -1
                      : ext::SortsBefore(c.b, c.a, c.column) ? 1
                                                             : 0;
    EXPECT_EQ(order, c.order);
  }
}

class ExternalCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    InstallExternalCommands();
    machine.WriteFile("A.TXT", "eins\r\nzwei\r\ndrei\r\n");
    machine.WriteFile("B.TXT", "vier\nf\x81nf\n");  // lines may end at LF alone
  }
};

TEST_F(ExternalCommandsTest, FindShowsCountsAndNamesItsFiles) {
  struct Case {
    const char* line;
    const char* screen;
    int errorLevel;
  };
  const Case cases[] = {
      {"C:\\DOS\\FIND \"ei\" A.TXT B.TXT", R"(
|
---------- A.TXT|
eins|
zwei|
drei|
|
---------- B.TXT|
)",
       0},
      {"C:\\DOS\\FIND /C /V \"ei\" a.txt b.txt", R"(
|
---------- A.TXT: 0|
|
---------- B.TXT: 2|
)",
       0},
      {"C:\\DOS\\FIND /N \"f\x81nf\" B.TXT", R"(
|
---------- B.TXT|
[2]fünf|
)",
       0},
      {"C:\\DOS\\FIND \"sieben\" A.TXT", R"(
|
---------- A.TXT|
)",
       1},
      {"C:\\DOS\\FIND \"ei\" FEHLT.TXT A.TXT", R"(
FIND: Datei nicht gefunden - FEHLT.TXT|
|
---------- A.TXT|
eins|
zwei|
drei|
)",
       2},
      {"C:\\DOS\\FIND ei A.TXT", R"(
FIND: Parameterformat falsch|
)",
       2},
      {"C:\\DOS\\FIND /Q \"ei\" A.TXT", R"(
FIND: Ungültiger Schalter|
)",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const platform::RunResult result = RunLine(c.line);
    EXPECT_EQ(Rows(result), Golden(c.screen));
    EXPECT_EQ(result.exitCode, c.errorLevel);
  }
}

TEST_F(ExternalCommandsTest, SortAndMoreTakeAFileOrRefuse) {
  struct Case {
    const char* line;
    const char* screen;
  };
  const Case cases[] = {
      {"C:\\DOS\\SORT /+2 A.TXT", R"(
eins|
drei|
zwei|
)"},
      {"C:\\DOS\\SORT /R B.TXT", R"(
vier|
fünf|
)"},
      {"C:\\DOS\\SORT /Z", R"(
SORT: Ungültiger Schalter - /Z|
)"},
      {"C:\\DOS\\SORT A.TXT B.TXT", R"(
Zu viele Parameter - B.TXT|
)"},
      {"C:\\DOS\\SORT FEHLT.TXT", R"(
Datei nicht gefunden - FEHLT.TXT|
)"},
      {"C:\\DOS\\MORE A.TXT", R"(
eins|
zwei|
drei|
)"},
      {"C:\\DOS\\MORE FEHLT.TXT", R"(
Datei nicht gefunden - FEHLT.TXT|
)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Rows(RunLine(c.line)), Golden(c.screen));
  }
}

TEST_F(ExternalCommandsTest, ReadTheKeyboardWithoutRedirection) {
  // "→" is code page 437's 26: Ctrl-Z ends what is typed.
  const platform::RunResult result =
      RunLine("C:\\DOS\\SORT", "b<Enter>a<Enter>\xE2\x86\x92<Enter>");
  EXPECT_EQ(Rows(result), Golden(R"(
b|
a|
^Z|
a|
b|
)"));
}

// The lines typed at CON have DOS's line keys: F3 gives the rest of the line typed before, F1
// one character of it, Esc starts afresh.
TEST_F(ExternalCommandsTest, TheKeyboardsLinesHaveTheTemplateKeys) {
  const platform::RunResult result = RunLine(
      "C:\\DOS\\SORT", "zwei<Enter><F3><Enter><F1>ins<Enter>x<Esc><F3><Enter>\xE2\x86\x92<Enter>");
  EXPECT_EQ(Rows(result), Golden(R"(
zwei|
zwei|
zins|
x\|
zins|
^Z|
zins|
zins|
zwei|
zwei|
)"));
}

// The template is each program's own: the interpreter's line does not reach SORT, nor do SORT's
// lines change what F3 gives at the prompt afterwards.
TEST_F(ExternalCommandsTest, AProgramsTemplateIsItsOwn) {
  const platform::RunResult result = Run(
      {},
      "C:\\DOS\\SORT<Enter><F3>b<Enter>\xE2\x86\x92<Enter><F3><Enter>a<Enter>\xE2\x86\x92<Enter>");
  EXPECT_EQ(Rows(result), Golden(R"(
C:\>C:\DOS\SORT|
b|
^Z|
b|
|
C:\>C:\DOS\SORT|
a|
^Z|
a|
|
C:\>|
)"));
}

}  // namespace
