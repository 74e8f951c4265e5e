// DOS's buffered line input as a rule: a template, keys, and the line and echo they give.
#include "platform/dos/line_editor.h"

#include <gtest/gtest.h>

#include "tests/support/line_keys.h"

namespace {

using platform::LineEnd;
using platform::LineKey;
using platform::Text;
using platform::internal::LineEdit;
using testing_support::Keys;

// Each case starts from a fresh LineEdit and feeds its keys one by one; the line, the echo joined
// over the whole run and the end state are compared only after the last key.
TEST(LineEditor, KeysGiveTheLineAndTheEcho) {
  struct Case {
    const char* name;
    const char* templ;
    const char* keys;
    // The most characters the line may hold: with 3, typing ABCD keeps ABC and answers the D with
    // \a, while F3 just stops there without ringing.
    size_t maxChars;
    const char* line;
    // Everything sent to the screen, not how it looks at the end: one \b for each column taken
    // back, so a Ctrl-Z shown as ^Z costs two.
    const char* echo;
    LineEnd end;
    // Counted from 1, with tab stops at 9, 17 and so on: a tab at column 6 echoes three spaces.
    // Esc moves to a new line, so the tab after it fills eight whatever the start was.
    unsigned startColumn = 1;
  };
  using End = LineEnd;
  const Case cases[] = {
      {"typed", "", "DIR<Enter>", 127, "DIR", "DIR\n", End::kEntered},
      {"F1 gives one character of the template", "DIR /W", "<F1><F1><Enter>", 127, "DI", "DI\n",
       End::kEntered},
      {"Right is F1", "DIR /W", "<Right>", 127, "D", "D", End::kNone},
      {"F3 gives the rest", "DIR /W", "<F3>", 127, "DIR /W", "DIR /W", End::kNone},
      {"a typed character steps over one of the template", "DIR /W", "T<F3>", 127, "TIR /W",
       "TIR /W", End::kNone},
      {"past the template F1 and F3 give nothing", "AB", "XYZ<F1><F3>", 127, "XYZ", "XYZ",
       End::kNone},
      {"BS takes back a character and one of the template", "COPY A B", "<F3><BS>C", 127,
       "COPY A C", "COPY A B\bC", End::kNone},
      {"BS steps the template back too", "DIR", "<F1><BS><F1>", 127, "D", "D\bD", End::kNone},
      {"Left is BS", "", "AB<Left>C", 127, "AC", "AB\bC", End::kNone},
      {"BS on an empty line does nothing", "X", "<BS><F1>", 127, "X", "X", End::kNone},
      {"Esc cancels the line, the template stays", "DIR", "XY<Esc><F3><Enter>", 127, "DIR",
       "XY\\\nDIR\n", End::kEntered},
      {"Ctrl-C cancels the input", "DIR", "AB^C<F3>", 127, "AB", "AB^C\n", End::kCancelled},
      {"F6 and Ctrl-Z give Ctrl-Z, two columns wide", "", "a<F6>^Z<BS>", 127, "a\x1A", "a^Z^Z\b\b",
       End::kNone},
      {"a full line rings", "", "ABCD", 3, "ABC", "ABC\a", End::kNone},
      {"F3 stops at a full line", "LONGER", "<F3>", 3, "LON", "LON", End::kNone},
      {"Del skips a character of the template", "DIR /W", "<Del><Del><Del><F3>", 127, " /W", " /W",
       End::kNone},
      {"Ins: typed characters step over none", "DIR", "<Ins>X<F3>", 127, "XDIR", "XDIR",
       End::kNone},
      {"F2 copies up to a character", "COPY A.TXT B.TXT", "<F2>.", 127, "COPY A", "COPY A",
       End::kNone},
      {"F2 looks past the template's current character", "ECHO EE", "<F2>E", 127, "ECHO ", "ECHO ",
       End::kNone},
      {"F2 with a character not there copies nothing", "COPY", "<F2>X<F1>", 127, "C", "C",
       End::kNone},
      {"F4 skips up to a character", "COPY A.TXT", "<F4>A<F3>", 127, "A.TXT", "A.TXT", End::kNone},
      {"F5 makes the line the template", "ALT", "DIR<F5><F3>", 127, "DIR", "DIR@\nDIR", End::kNone},
      {"other control characters and extended keys are ignored", "", "AB<Home>C\x01", 127, "ABC",
       "ABC", End::kNone},
      {"a tab reaches the next stop, BS takes it back whole", "", "a<Tab>b<BS><BS>c", 127, "ac",
       "a       b\b\b\b\b\b\b\b\bc", End::kNone},
      {"the stops count from the window's edge", "", "<Tab>x", 127, "\tx", "   x", End::kNone, 6},
      {"a tab from the template", "a\tb", "<F3>", 127, "a\tb", "a       b", End::kNone},
      {"after Esc the stops count from the new line's start", "", "ab<Esc><Tab>", 127, "\t",
       "ab\\\n        ", End::kNone, 3},
      {"umlauts are characters", "", "\x84\x94", 127, "\x84\x94", "\x84\x94", End::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineEdit edit;
    edit.templ = c.templ;
    edit.startColumn = c.startColumn;
    Text echo;
    // Keys go on being fed after the input has ended; the Ctrl-C case relies on this to show that
    // a later F3 adds nothing.
    for (const LineKey& key : Keys(c.keys)) {
      const platform::internal::LineEditStep step =
          platform::internal::EditLine(edit, key, c.maxChars);
      echo += step.echo;
      // The returned state has to go into the next call, because F2 and F4 take their character
      // from the following key and Ins changes how later ones count.
      edit = step.edit;
    }
    EXPECT_EQ(edit.line, c.line);
    EXPECT_EQ(echo, c.echo);
    EXPECT_EQ(edit.end, c.end);
  }
}

// Typing NEU steps over all three characters of ALT, so without a reset at Enter the next input
// would begin at the end of its template and F3 would give nothing.
TEST(LineEditor, AnEnteredLineIsTheNextTemplate) {
  LineEdit edit;
  edit.templ = "ALT";
  for (const LineKey& key : Keys("NEU<Enter>"))
    edit = platform::internal::EditLine(edit, key, 127).edit;
  EXPECT_EQ(edit.templ, "NEU");
  EXPECT_EQ(edit.templatePos, 0u);
}

}  // namespace
