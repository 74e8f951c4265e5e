// DOSKEY: its rule on the keys of a line (the lines kept, the cursor in the line), what it keeps
// in its buffer, its macros, and DOSKEY.COM's command line.
#include <gtest/gtest.h>

#include "shell/external/doskey.h"
#include "shell/prompt/doskey_editor.h"
#include "tests/support/line_keys.h"

namespace {

using shell::DoskeyMemory;
using platform::LineEnd;
using testing_support::Keys;

// The echo with a column back as '<', and "[P]" where the prompt comes again.
std::string Trace(const platform::LineRuleStep& shown) {
  std::string trace;
  for (const std::string& part :
       {shown.echo, std::string(shown.prompt ? "\x01" : ""), shown.then}) {
    for (const char c : part) {
      if (c == platform::kEchoLeft) {
        trace += '<';
      } else if (c == '\x01') {
        trace += "[P]";
      } else {
        trace += c;
      }
    }
  }
  return trace;
}

DoskeyMemory Remembered() {
  DoskeyMemory memory;
  memory.history = {"DIR", "ECHO eins", "ECHO zwei"};
  return memory;
}

TEST(DoskeyEditor, KeysWalkTheLinesAndEditWithinTheLine) {
  struct Case {
    const char* name;
    const char* keys;
    bool insert;  // /INSERT
    size_t maxChars;
    const char* line;
    const char* trace;
    LineEnd end;
  };
  using End = LineEnd;
  const Case cases[] = {
      {"up gives the newest line", "<Up>", false, 127, "ECHO zwei", "ECHO zwei", End::kNone},
      {"two ups and Enter: the line before last", "<Up><Up><Enter>", false, 127, "ECHO eins",
       "ECHO zwei<<<<<<<<<ECHO eins\n", End::kEntered},
      {"up stops at the oldest", "<Up><Up><Up><Up>", false, 127, "DIR",
       "ECHO zwei<<<<<<<<<ECHO eins<<<<<<<<<DIR      <<<<<<<<<DIR", End::kNone},
      {"down past the newest clears the line", "<Up><Down>", false, 127, "",
       "ECHO zwei<<<<<<<<<         <<<<<<<<<", End::kNone},
      {"PgUp the oldest, PgDn the newest", "<PgUp><PgDn>", false, 127, "ECHO zwei",
       "DIR<<<ECHO zwei", End::kNone},
      {"Esc clears the line", "abc<Esc>", false, 127, "", "abc<<<   <<<", End::kNone},
      {"overwriting within the line", "abc<Left><Left>X", false, 127, "aXc", "abc<<X", End::kNone},
      {"inserting within the line", "abc<Left><Left>X", true, 127, "aXbc", "abc<<Xbc<<",
       End::kNone},
      {"Ins switches for this line", "abc<Left><Ins>X", false, 127, "abXc", "abc<Xc<", End::kNone},
      {"BS within the line", "abc<Left><BS>", false, 127, "ac", "abc<<c <<", End::kNone},
      {"Del, Home, End", "abc<Home><Del>X<End>Y", false, 127, "XcY", "abc<<<bc <<<XcY", End::kNone},
      {"a word back and on", "ab cd<Ctrl-Left>X<Ctrl-Left><Ctrl-Right>Y", false, 127, "ab XdY",
       "ab cd<<X<XdY", End::kNone},
      {"a word back over blanks", "ab  cd<Ctrl-Left><Ctrl-Left>X", false, 127, "Xb  cd",
       "ab  cd<<<<<<X", End::kNone},
      {"deleting to the end and to the start", "abcd<Left><Left><Ctrl-End>x<Left><Ctrl-Home>",
       false, 127, "x", "abcd<<  <<x<<<x  <<<", End::kNone},
      {"F8: the last line that begins so, then the one before", "ECHO<F8><F8>", false, 127,
       "ECHO eins", "ECHO<<<<ECHO zwei<<<<<<<<<ECHO eins<<<<<", End::kNone},
      {"F8 without such a line", "XY<F8>", false, 127, "XY", "XY", End::kNone},
      {"F7 lists the lines, the prompt comes again", "ab<Left><F7>", false, 127, "ab",
       "ab<\n1: DIR\n2: ECHO eins\n3: ECHO zwei\n[P]ab<", End::kNone},
      {"F9 asks for a number", "<F9>2<Enter>", false, 127, "ECHO eins",
       "\nZeilennummer: 2\n[P]ECHO eins", End::kNone},
      {"F9 with no such number keeps the line", "ab<F9>9<BS>7<Enter>", false, 127, "ab",
       "ab\nZeilennummer: 9\b7\n[P]ab", End::kNone},
      {"the template: F1, Right at the end, F3", "<F1><Right>X<F3>", false, 127, "ECXO zwei",
       "ECXO zwei", End::kNone},
      {"F2 copies the template up to a character", "<F2>z", false, 127, "ECHO ", "ECHO ",
       End::kNone},
      {"F4 deletes up to a character", "abcdef<Home><F4>d", false, 127, "def",
       "abcdef<<<<<<def   <<<<<<", End::kNone},
      {"a full line rings", "abcd<Left>", false, 3, "abc", "abc\a<", End::kNone},
      {"Ctrl-C within the line cancels it", "ab<Left>^C", false, 127, "ab", "ab<b^C\n",
       End::kCancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DoskeyMemory memory = Remembered();
    memory.insert = c.insert;
    shell::DoskeyEdit edit = shell::StartDoskeyLine(memory, "ECHO zwei");
    std::string trace;
    for (const platform::LineKey& key : Keys(c.keys)) {
      const shell::DoskeyStep step = shell::EditDoskeyLine(edit, memory, key, c.maxChars);
      edit = step.edit;
      memory = step.memory;
      trace += Trace(step.shown);
    }
    EXPECT_EQ(edit.line, c.line);
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(edit.end, c.end);
  }
}

TEST(DoskeyEditor, EnterKeepsTheLineAndAltF7AltF10Forget) {
  struct Case {
    const char* keys;
    std::vector<std::string> history;
    size_t macros;
  };
  const Case cases[] = {
      {"CD \\DOS<Enter>", {"DIR", "ECHO eins", "ECHO zwei", "CD \\DOS"}, 1},
      {"<Up><Enter>", {"DIR", "ECHO eins", "ECHO zwei"}, 1},  // the newest once
      {"   <Enter>", {"DIR", "ECHO eins", "ECHO zwei"}, 1},
      {"^C", {"DIR", "ECHO eins", "ECHO zwei"}, 1},
      {"<Alt-F7><Up>", {}, 1},
      {"<Alt-F10>", {"DIR", "ECHO eins", "ECHO zwei"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DoskeyMemory memory = Remembered();
    memory.macros = {{"LS", "DIR /W"}};
    shell::DoskeyEdit edit = shell::StartDoskeyLine(memory, "");
    for (const platform::LineKey& key : Keys(c.keys)) {
      const shell::DoskeyStep step = shell::EditDoskeyLine(edit, memory, key, 127);
      edit = step.edit;
      memory = step.memory;
    }
    EXPECT_EQ(memory.history, c.history);
    EXPECT_EQ(memory.macros.size(), c.macros);
  }
}

TEST(DoskeyMemory, LinesAndMacrosShareTheBuffer) {
  DoskeyMemory memory;
  memory.bufferBytes = 256;
  for (int i = 0; i < 40; ++i) shell::RememberLine(memory, "ECHO " + std::to_string(i));
  EXPECT_LE(shell::DoskeyBytesUsed(memory), 256u);
  EXPECT_EQ(memory.history.back(), "ECHO 39");
  EXPECT_EQ(memory.history.front(), "ECHO " + std::to_string(40 - memory.history.size()));
  // A macro takes room from the lines, the oldest first; one larger than the buffer is refused.
  const size_t lines = memory.history.size();
  EXPECT_TRUE(shell::DefineMacro(memory, "ls", "DIR /W $*"));
  EXPECT_LT(memory.history.size(), lines);
  EXPECT_EQ(memory.macros, (std::vector<std::pair<std::string, std::string>>{{"LS", "DIR /W $*"}}));
  EXPECT_FALSE(shell::DefineMacro(memory, "GROSS", std::string(300, 'x')));
  EXPECT_EQ(memory.macros.size(), 1u);
  EXPECT_TRUE(shell::DefineMacro(memory, "LS", ""));
  EXPECT_TRUE(memory.macros.empty());
  // A line that the macros leave no room for is not kept.
  memory.history.clear();
  EXPECT_TRUE(shell::DefineMacro(memory, "M", std::string(250, 'x')));
  shell::RememberLine(memory, "ECHO zu lang");
  EXPECT_TRUE(memory.history.empty());
}

TEST(DoskeyMemory, ItsTextInTheResidentBlockGivesItBack) {
  DoskeyMemory memory = Remembered();
  memory.bufferBytes = 1024;
  memory.insert = true;
  memory.macros = {{"LS", "DIR /W $*"}, {"GO", "CD $1$TDIR"}};
  DoskeyMemory read;
  ASSERT_TRUE(shell::DecodeDoskey(shell::EncodeDoskey(memory), read));
  EXPECT_EQ(read.bufferBytes, 1024u);
  EXPECT_TRUE(read.insert);
  EXPECT_EQ(read.history, memory.history);
  EXPECT_EQ(read.macros, memory.macros);
  for (const std::string& bad : {std::string(""), std::string("B10\0", 4), std::string("X1\0", 3),
                                 std::string("B512\0Hoffen", 11)}) {
    SCOPED_TRACE(bad);
    DoskeyMemory kept = memory;
    EXPECT_FALSE(shell::DecodeDoskey(bad, kept));
    EXPECT_EQ(kept.history, memory.history);
  }
}

TEST(DoskeyMemory, AMacroGivesItsCommandsForTheWordsTyped) {
  DoskeyMemory memory;
  memory.macros = {
      {"LS", "DIR /W $*"}, {"GO", "CD $1$TDIR $2 $3$Techo $$ $g$L$b $x"}, {"LEER", "ECHO [$1]"}};
  struct Case {
    const char* line;
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {"ls", {"DIR /W "}},
      {"LS *.BAT  /P", {"DIR /W *.BAT  /P"}},
      {"go \\DOS *.COM", {"CD \\DOS", "DIR *.COM ", "echo $ ><| $x"}},
      {"leer", {"ECHO []"}},
      {" ls", {" ls"}},  // a blank first: no macro
      {"LSX", {"LSX"}},
      {"DIR", {"DIR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(shell::ExpandMacro(memory, c.line), c.commands);
  }
}

TEST(DoskeyCommand, ItsCommandLine) {
  using shell::external::DoskeyParse;
  struct Case {
    const char* commandLine;
    DoskeyParse parse;
    const char* shown;  // what the options say
  };
  const Case cases[] = {
      {"", DoskeyParse::kOk, "-"},
      {"/REINSTALL /BUFSIZE=1024 /insert", DoskeyParse::kOk, "R B1024 I"},
      {"/OVERSTRIKE/H/M", DoskeyParse::kOk, "O H M"},
      {"/LIST", DoskeyParse::kOk, "M"},
      {"/MACROS ls=dir /w $*", DoskeyParse::kOk, "M ls=dir /w $*"},
      {"LS=", DoskeyParse::kOk, "LS="},
      {"/BUFSIZE=100", DoskeyParse::kBadSize, "-"},
      {"/BUFSIZE=x", DoskeyParse::kBadSize, "-"},
      {"/X", DoskeyParse::kBadSwitch, "-"},
      {"ohne Gleich", DoskeyParse::kBadMacro, "-"},
      {"zwei Worte=x", DoskeyParse::kBadMacro, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    shell::external::DoskeyOptions options;
    std::string wrong;
    EXPECT_EQ(shell::external::ParseDoskeyLine(c.commandLine, options, wrong), c.parse);
    if (c.parse != DoskeyParse::kOk) continue;
    std::string shown;
    const auto add = [&shown](bool on, const std::string& word) {
      if (on) shown += (shown.empty() ? "" : " ") + word;
    };
    add(options.reinstall, "R");
    add(options.bufferBytes > 0, "B" + std::to_string(options.bufferBytes));
    add(options.insert, "I");
    add(options.overstrike, "O");
    add(options.listHistory, "H");
    add(options.listMacros, "M");
    add(options.define, options.name + "=" + options.text);
    EXPECT_EQ(shown.empty() ? "-" : shown, c.shown);
  }
}

}  // namespace
