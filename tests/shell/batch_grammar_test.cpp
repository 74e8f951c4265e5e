// The grammar of IF, FOR, GOTO, SHIFT and CALL: command lines as a batch file holds them (expanded
// as they run) and the form they give, or DOS's message.
#include "shell/batch/batch_grammar.h"

#include <gtest/gtest.h>

#include "shell/base/messages.h"

namespace {

using shell::IfCommand;
using shell::Text;
namespace messages = shell::messages;

// The text after the command's name, as the session hands it to the command.
Text Rest(const Text& line) { return line.substr(shell::CommandNamePart(line).size()); }

// The message, "" for none.
Text Error(const char* error) { return error ? error : ""; }

TEST(BatchGrammar, IfGivesItsTestAndCommand) {
  using Test = IfCommand::Test;
  struct Case {
    const char* line;
    Test test;
    bool negate;
    unsigned level;
    const char* name;
    const char* left;
    const char* right;
    const char* command;
  };
  const Case cases[] = {
      {"IF NOT ERRORLEVEL 2 GOTO X", Test::kErrorLevel, true, 2, "", "", "", "GOTO X"},
      {"if errorlevel 255 echo hoch", Test::kErrorLevel, false, 255, "", "", "", "echo hoch"},
      {"IF ERRORLEVEL 99999 ECHO", Test::kErrorLevel, false, 99999, "", "", "", "ECHO"},
      {"IF \"\"==\"\" ECHO leer", Test::kSame, false, 0, "", "\"\"", "\"\"", "ECHO leer"},
      {"IF \"eins\"==\"%1\" ECHO", Test::kSame, false, 0, "", "\"eins\"", "\"%1\"", "ECHO"},
      {"IF a == b ECHO", Test::kSame, false, 0, "", "a", "b", "ECHO"},
      {"IF NOT a==A ECHO  zwei  Blanks", Test::kSame, true, 0, "", "a", "A", "ECHO  zwei  Blanks"},
      {"IF ERRORLEVEL==1 ECHO", Test::kSame, false, 0, "", "ERRORLEVEL", "1", "ECHO"},
      {"IF EXIST C:\\TEMP\\NUL ECHO da", Test::kExist, false, 0, "C:\\TEMP\\NUL", "", "",
       "ECHO da"},
      {"IF NOT EXIST *.BAK DEL X", Test::kExist, true, 0, "*.BAK", "", "", "DEL X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const shell::Parsed<IfCommand> parsed = shell::ParseIf(Rest(c.line));
    ASSERT_EQ(Error(parsed.error), "");
    const IfCommand& form = parsed.form;
    EXPECT_EQ(form.test, c.test);
    EXPECT_EQ(form.negate, c.negate);
    EXPECT_EQ(form.level, c.level);
    EXPECT_EQ(form.name, c.name);
    EXPECT_EQ(form.left, c.left);
    EXPECT_EQ(form.right, c.right);
    EXPECT_EQ(form.command, c.command);
  }
}

TEST(BatchGrammar, IfRefusesWhatIsNoCondition) {
  for (const char* line : {
           "IF", "IF NOT", "IF ERRORLEVEL",
           "IF ERRORLEVEL 2",            // no command
           "IF ERRORLEVEL X ECHO",       // no number
           "IF ERRORLEVEL -1 ECHO",      //
           "IF ERRORLEVEL 100000 ECHO",  // more than five digits
           "IF EXIST",                   //
           "IF EXIST X.TXT",             //
           "IF a==b",                    //
           "IF a==b   ",                 //
           "IF a b==b ECHO",             // a blank in the first text
           "IF ==b ECHO",                //
           "IF a== ",                    //
           "IF a=b ECHO",                //
       }) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Error(shell::ParseIf(Rest(line)).error), messages::kSyntaxError);
  }
}

TEST(BatchGrammar, IfRunsItsCommandWhenTheTestHoldsOrNotWithNot) {
  struct Case {
    const char* line;
    uint8_t errorLevel;
    bool exists;
    bool runs;
  };
  const Case cases[] = {
      {"IF ERRORLEVEL 2 ECHO", 2, false, true},
      {"IF ERRORLEVEL 2 ECHO", 1, false, false},
      {"IF ERRORLEVEL 0 ECHO", 0, false, true},
      {"IF NOT ERRORLEVEL 2 ECHO", 1, false, true},
      {"IF NOT ERRORLEVEL 2 ECHO", 3, false, false},
      {"IF ERRORLEVEL 256 ECHO", 255, false, false},
      {"IF EXIST X ECHO", 0, true, true},
      {"IF NOT EXIST X ECHO", 0, true, false},
      {"IF a==a ECHO", 0, false, true},
      {"IF a==A ECHO", 0, false, false},
      {"IF NOT a==A ECHO", 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const shell::Parsed<IfCommand> parsed = shell::ParseIf(Rest(c.line));
    ASSERT_EQ(parsed.error, nullptr);
    EXPECT_EQ(shell::IfRuns(parsed.form, c.errorLevel, c.exists), c.runs);
  }
}

TEST(BatchGrammar, ForGivesItsVariableSetAndCommand) {
  struct Case {
    const char* line;  // in a batch file: %%F, which the line's expansion makes %F
    const char* variable;
    std::vector<Text> set;
    const char* command;
    const char* error;
  };
  const Case cases[] = {
      {"FOR %%F IN (C:\\TEMP\\*.TMP) DO DEL %%F", "%F", {"C:\\TEMP\\*.TMP"}, "DEL %F", nullptr},
      {"for %%d in (eins,zwei drei;vier) do echo [%%d]",
       "%d",
       {"eins", "zwei", "drei", "vier"},
       "echo [%d]",
       nullptr},
      {"FOR %%D IN () DO ECHO", "%D", {}, "ECHO", nullptr},
      {"FOR %%D IN(a) DO ECHO", "", {}, "", messages::kSyntaxError},
      {"FOR %%D IN eins DO ECHO", "", {}, "", messages::kSyntaxError},
      {"FOR %%D IN (a) ECHO", "", {}, "", messages::kSyntaxError},
      {"FOR %%D IN (a DO ECHO", "", {}, "", messages::kSyntaxError},
      {"FOR %%D IN (a) DO", "", {}, "", messages::kSyntaxError},
      {"FOR X IN (a) DO ECHO", "", {}, "", messages::kSyntaxError},
      {"FOR %%DD IN (a) DO ECHO", "", {}, "", messages::kSyntaxError},
      {"FOR %%D ON (a) DO ECHO", "", {}, "", messages::kSyntaxError},
      {"FOR %%D IN (a) DO FOR %%E IN (b) DO ECHO", "", {}, "", messages::kNestedFor},
      {"FOR %%D IN (a) DO for.x", "", {}, "", messages::kNestedFor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Text line = shell::ExpandBatchLine(c.line, {}, {});
    const shell::Parsed<shell::ForCommand> parsed = shell::ParseFor(Rest(line));
    EXPECT_EQ(Error(parsed.error), Error(c.error));
    EXPECT_EQ(parsed.form.variable, c.variable);
    EXPECT_EQ(parsed.form.set, c.set);
    EXPECT_EQ(parsed.form.command, c.command);
  }
}

TEST(BatchGrammar, ForPutsEachItemWhereTheVariableStands) {
  const shell::ForCommand form{"%F", {}, "COPY %F %F.BAK %G %"};
  EXPECT_EQ(shell::ForLine(form, "C:\\A.TXT"), "COPY C:\\A.TXT C:\\A.TXT.BAK %G %");
  EXPECT_EQ(shell::ForLine(form, ""), "COPY  .BAK %G %");
}

TEST(BatchGrammar, GotoShiftAndCall) {
  struct Case {
    const char* line;
    const char* label;
    const char* error;
  };
  const Case cases[] = {
      {"GOTO ENDE", "ENDE", nullptr},
      {"goto :ende rest", "ende", nullptr},
      {"GOTO ::X", "X", nullptr},
      {"GOTO", "", messages::kLabelNotFound},
      {"GOTO :", "", messages::kLabelNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const shell::Parsed<Text> parsed = shell::ParseGoto(Rest(c.line));
    EXPECT_EQ(Error(parsed.error), Error(c.error));
    EXPECT_EQ(parsed.form, c.label);
  }
  EXPECT_EQ(shell::Shifted({"T.BAT", "eins", "zwei"}), (std::vector<Text>{"eins", "zwei"}));
  EXPECT_EQ(shell::Shifted({"T.BAT"}), std::vector<Text>{});
  EXPECT_EQ(shell::Shifted({}), std::vector<Text>{});
  EXPECT_EQ(shell::CallLine(Rest("CALL  SUB.BAT eins  ")), "SUB.BAT eins");
  EXPECT_EQ(shell::CallLine(Rest("CALL")), "");
}

}  // namespace
