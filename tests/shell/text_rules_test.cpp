#include "shell/base/text_rules.h"

#include <gtest/gtest.h>

namespace {

using shell::Text;

TEST(TextRules, BatchLinesExpandParametersVariablesAndPercentSigns) {
  const std::vector<Text> params = {"C:\\T.BAT", "eins", "zwei"};
  const shell::Environment environment = {{"NAME", "Welt"}, {"PATH", "C:\\DOS"}};
  struct Case {
    const char* line;
    const char* expanded;
  };
  const Case cases[] = {
      {"ECHO %0 %1 %2 [%3] [%9]", "ECHO C:\\T.BAT eins zwei [] []"},
      {"ECHO %NAME% %name%!", "ECHO Welt Welt!"},
      {"PATH %PATH%;C:\\BIN", "PATH C:\\DOS;C:\\BIN"},
      {"ECHO [%FEHLT%]", "ECHO []"},
      {"ECHO 100%%", "ECHO 100%"},
      {"ECHO 50% Rabatt", "ECHO 50 Rabatt"},  // a lone % is dropped
      {"ECHO 50%", "ECHO 50"},
      {"ECHO %1%NAME%", "ECHO einsWelt"},
      {"ECHO %%1", "ECHO %1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(shell::ExpandBatchLine(c.line, params, environment), c.expanded);
  }
}

TEST(TextRules, CommandNamesEndWhereDosEndsThem) {
  struct Case {
    const char* line;
    const char* name;     // as an internal command
    const char* program;  // as a program
    const char* rest;
  };
  const Case cases[] = {
      {"ECHO hallo", "ECHO", "ECHO", " hallo"},
      {"ECHO.", "ECHO", "ECHO.", ""},
      {"CD..", "CD", "CD..", ""},
      {"CD\\TAKTWERK", "CD", "CD\\TAKTWERK", ""},
      {"DIR/W", "DIR", "DIR", "/W"},
      {"A:\\INSTALLT /X", "A", "A:\\INSTALLT", " /X"},
      {"C:\\TAKTWERK\\TAKTWERK.EXE /K", "C", "C:\\TAKTWERK\\TAKTWERK.EXE", " /K"},
      {"STANDIN,3", "STANDIN", "STANDIN", ",3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(shell::CommandNamePart(c.line), c.name);
    const shell::CommandWord word = shell::SplitCommandWord(c.line);
    EXPECT_EQ(word.word, c.program);
    EXPECT_EQ(word.rest, c.rest);
  }
}

TEST(TextRules, ParameterWordsPartAtSeparatorsAndBeforeEverySwitch) {
  struct Case {
    const char* text;
    std::vector<Text> words;
    std::vector<Text> withSwitches;
  };
  const Case cases[] = {
      {"  A.TXT\tB.TXT ", {"A.TXT", "B.TXT"}, {"A.TXT", "B.TXT"}},
      {"A,B;C=D", {"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
      {"*.TXT/W/P", {"*.TXT/W/P"}, {"*.TXT", "/W", "/P"}},
      {"/W A", {"/W", "A"}, {"/W", "A"}},
      {"A / B", {"A", "/", "B"}, {"A", "/", "B"}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(shell::SplitWords(c.text), c.words);
    EXPECT_EQ(shell::SplitWordsAndSwitches(c.text), c.withSwitches);
  }
}

TEST(TextRules, PromptCodes) {
  shell::PromptFacts facts;
  facts.currentDirectory = "C:\\TAKTWERK";
  facts.date = {1996, 12, 24, 2};
  facts.time = {7, 5, 9, 3};
  struct Case {
    const char* code;
    const char* text;
  };
  const Case cases[] = {
      {"$P$G", "C:\\TAKTWERK>"},
      {"$p$g", "C:\\TAKTWERK>"},
      {"$N$G", "C>"},
      {"[$D $T]$_$L$B$Q$$", "[Di 24.12.1996 07:05:09,03]\r\n<|=$"},
      {"Hallo $X$", "Hallo "},         // unknown codes and a lone $ give nothing
      {"$T$H$H$H$H$H$H$G", "07:05>"},  // $H erases the character before it
      {"$H$H>", ">"},
      {"A$_$H$HB", "A\r\nB"},  // not past the line's start
      {"$E[1;33;44m$P$G$E[0m", "\x1b[1;33;44mC:\\TAKTWERK>\x1b[0m"},
      {"$V", "MS-DOS Version 6.22"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(shell::PromptText(c.code, facts), c.text);
  }
}

TEST(TextRules, DateAndTimeEntries) {
  struct DateCase {
    const char* text;
    bool valid;
    uint16_t year, month, day;
  };
  const DateCase dates[] = {
      {"24.12.96", true, 1996, 12, 24},
      {"1.2.03", true, 2003, 2, 1},
      {"24-12-1999", true, 1999, 12, 24},
      {" 24/12/80 ", true, 1980, 12, 24},
      {"31.02.96", true, 1996, 2, 31},  // of the right form; the clock refuses it
      {"24.12.996", false, 0, 0, 0},
      {"24.12", false, 0, 0, 0},
      {"24.12.96.1", false, 0, 0, 0},
      {"ab.cd.ef", false, 0, 0, 0},
      {"", false, 0, 0, 0},
  };
  for (const DateCase& c : dates) {
    SCOPED_TRACE(c.text);
    uint16_t year = 0, month = 0, day = 0;
    ASSERT_EQ(shell::ParseDateText(c.text, year, month, day), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
  }
  struct TimeCase {
    const char* text;
    bool valid;
    uint16_t hour, minute, second, hundredths;
  };
  const TimeCase times[] = {
      {"7", true, 7, 0, 0, 0},
      {"7:30", true, 7, 30, 0, 0},
      {"07.30.15", true, 7, 30, 15, 0},
      {"23:59:59,99", true, 23, 59, 59, 99},
      {"8:15:30,5", true, 8, 15, 30, 50},
      {"25:00", true, 25, 0, 0, 0},  // the clock refuses it
      {"123:00", false, 0, 0, 0, 0},
      {"1:2:3,4,5", false, 0, 0, 0, 0},
      {"7:3a", false, 0, 0, 0, 0},
  };
  for (const TimeCase& c : times) {
    SCOPED_TRACE(c.text);
    uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
    ASSERT_EQ(shell::ParseTimeText(c.text, hour, minute, second, hundredths), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(hour, c.hour);
    EXPECT_EQ(minute, c.minute);
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(hundredths, c.hundredths);
  }
}

TEST(TextRules, WildcardTargetsTakeTheSourceName) {
  struct Case {
    const char* source;
    const char* pattern;
    const char* target;
  };
  const Case cases[] = {
      {"BRIEF.TXT", "*.BAK", "BRIEF.BAK"}, {"BRIEF.TXT", "*.*", "BRIEF.TXT"},
      {"BRIEF.TXT", "NEU.*", "NEU.TXT"},   {"AB.C", "?X.*", "AX.C"},
      {"A.TXT", "???.?", "A.T"},           {"README", "*.OLD", "README.OLD"},
      {"BRIEF.TXT", "*", "BRIEF"},         {"BRIEF.TXT", "ANDERS.DOC", "ANDERS.DOC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " " + c.pattern);
    EXPECT_EQ(shell::TargetName(c.source, c.pattern), c.target);
  }
}

TEST(TextRules, NumbersAreGroupedByPoints) {
  EXPECT_EQ(shell::GroupedNumber(0), "0");
  EXPECT_EQ(shell::GroupedNumber(999), "999");
  EXPECT_EQ(shell::GroupedNumber(1000), "1.000");
  EXPECT_EQ(shell::GroupedNumber(2147483647), "2.147.483.647");
}

}  // namespace

TEST(TextRules, APatternsDirectoryAsWritten) {
  struct Case {
    const char* path;
    const char* directory;
  };
  const Case cases[] = {
      {"C:\\TEMP\\*.TMP", "C:\\TEMP\\"}, {"C:*.SYS", "C:"}, {"..\\x\\*.*", "..\\x\\"},
      {"c:/dos/*.com", "c:/dos/"},       {"*.BAT", ""},     {"\\*.*", "\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(shell::PatternDirectory(c.path), c.directory);
  }
}
