#include <gtest/gtest.h>

#include <string>

#include "platform/services.h"
#include "platform/testing.h"
#include "tests/support/screen_text.h"

namespace {

using namespace platform;
using testing_support::Golden;

class ConsoleTest : public testing::Test {
 protected:
  void SetUp() override {
    internal::TheMachine() = internal::Machine{};
    SetVideoMode(3);
  }

  // Rows `first`..`last` of the screen, trailing blanks removed, each ended by '\n'.
  static std::string Rows(int first, int last) {
    return testing_support::TrimmedPicture(1, first, 80, last);
  }
};

TEST_F(ConsoleTest, SetVideoModeResetsEverything) {
  SetTextWindow(10, 5, 20, 8);
  SetTextAttr(0x1E);
  WriteText("abc");
  SetCursorShape(0x20, 0);
  SetVideoMode(3);
  EXPECT_EQ(ScreenText(), std::string(25, '\n'));
  const Rect w = GetTextWindow();
  EXPECT_EQ(std::vector<int>({w.left, w.top, w.right, w.bottom}), std::vector<int>({1, 1, 80, 25}));
  EXPECT_EQ(GetTextAttr(), 7);
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
  EXPECT_EQ(internal::TheMachine().screen.cursorStart, 6);
  EXPECT_EQ(internal::TheMachine().screen.cursorEnd, 7);
}

TEST_F(ConsoleTest, WritingWrapsAndScrollsInsideTheWindow) {
  WriteText("outside");  // row 1, must not scroll away
  SetTextWindow(3, 2, 7, 4);
  SetTextAttr(0x1F);
  WriteText("abcdefghij");  // two full rows of five
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 3);
  WriteText("klmnopq");  // third row fills, the window scrolls once, "pq" on the last row
  EXPECT_EQ(Rows(1, 5), Golden(R"(
outside|
  fghij|
  klmno|
  pq|
|
)"));
  EXPECT_EQ(WhereX(), 3);
  EXPECT_EQ(WhereY(), 3);
  // The row scrolled in is blank in the current attribute, only inside the window.
  EXPECT_EQ(ScreenCell(7, 4).attr, 0x1F);
  EXPECT_EQ(ScreenCell(8, 4).attr, 7);
}

TEST_F(ConsoleTest, ControlCharacters) {
  SetTextWindow(11, 1, 30, 5);
  WriteText("abc\bX");  // BS moves back without erasing
  WriteText("\rY");     // CR to the window's left edge
  WriteText("\n");      // LF keeps the column
  EXPECT_EQ(WhereX(), 2);
  EXPECT_EQ(WhereY(), 2);
  WriteText("\b\bZ\a");  // BS stops at the left edge, BEL writes nothing
  WriteLine("!");
  EXPECT_EQ(Rows(1, 3), Golden(R"(
          YbX|
          Z!|
|
)"));
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 3);
}

TEST_F(ConsoleTest, LineFeedAtTheBottomScrollsTheWindow) {
  SetTextWindow(1, 23, 80, 25);
  WriteText("one\r\ntwo\r\nthree\r\nfour");
  EXPECT_EQ(Rows(22, 25), Golden(R"(
|
two|
three|
four|
)"));
}

TEST_F(ConsoleTest, ClearWindowAndClearToEndOfLine) {
  WriteText(std::string(80, '#'));
  WriteText(std::string(80, '#'));
  SetTextWindow(5, 1, 10, 2);
  SetBackground(4);
  GotoXY(3, 1);
  ClearToEndOfLine();
  EXPECT_EQ(WhereX(), 3);
  EXPECT_EQ(Rows(1, 2), "######" + std::string(4, ' ') + std::string(70, '#') + "\n" +
                            std::string(80, '#') + "\n");
  EXPECT_EQ(ScreenCell(7, 1).attr, 0x47);
  EXPECT_EQ(ScreenCell(11, 1).attr, 7);
  GotoXY(2, 2);
  ClearWindow();
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
  EXPECT_EQ(Rows(1, 2), "####      " + std::string(70, '#') + "\n" + "####      " +
                            std::string(70, '#') + "\n");
  EXPECT_EQ(ScreenCell(5, 2).attr, 0x47);
}

TEST_F(ConsoleTest, InsertLineMovesTheWindowRowsBelowDown) {
  for (const char* line : {"abcd", "efgh", "ijkl", "mnop"}) WriteLine(line);
  SetTextWindow(1, 1, 3, 3);
  GotoXY(2, 2);
  InsertLine();
  EXPECT_EQ(WhereX(), 2);
  EXPECT_EQ(WhereY(), 2);
  // Columns 1-3 of row 2 move down, those of row 3 drop out; column 4 and row 4 are outside.
  EXPECT_EQ(Rows(1, 4), Golden(R"(
abcd|
   h|
efgl|
mnop|
)"));
}

TEST_F(ConsoleTest, WriteCharAttrAcrossRowEndsAndBeyondTheScreen) {
  SetTextWindow(10, 10, 20, 12);  // ignored by the BIOS service
  GotoXY(1, 1);
  internal::TheMachine().screen.cursorColumn = 78;
  internal::TheMachine().screen.cursorRow = 1;
  WriteCharAttr(0xDB, 0x10, 5);
  EXPECT_EQ(Rows(1, 2), std::string(77, ' ') + "███\n" + "██\n");
  EXPECT_EQ(ScreenCell(2, 2).attr, 0x10);
  EXPECT_EQ(ScreenCell(3, 2).attr, 7);
  EXPECT_EQ(internal::TheMachine().screen.cursorColumn, 78);  // the cursor stays

  internal::TheMachine().screen.cursorRow = 25;
  WriteCharAttr('x', 7, 100);  // only 3 cells are left on the screen
  EXPECT_EQ(Rows(25, 25), std::string(77, ' ') + "xxx\n");

  internal::TheMachine().screen.cursorRow = 3;
  WriteCharAttr('y', 7, 0);
  EXPECT_EQ(Rows(3, 3), "\n");
}

TEST_F(ConsoleTest, ColourAttributeMath) {
  struct Case {
    const char* name;
    uint8_t startAttr;
    bool foreground;
    uint8_t colour;
    uint8_t expected;
  };
  const Case cases[] = {
      {"foreground keeps background", 0x17, true, 14, 0x1E},
      {"foreground above 15 blinks", 0x17, true, 16 + 4, 0x94},
      {"foreground 31 is blinking white", 0x40, true, 31, 0xCF},
      {"plain foreground clears blink", 0x97, true, 2, 0x12},
      {"background keeps foreground and blink", 0x8E, false, 4, 0xCE},
      {"background uses three bits", 0x07, false, 9, 0x17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTextAttr(c.startAttr);
    if (c.foreground) {
      SetForeground(c.colour);
    } else {
      SetBackground(c.colour);
    }
    EXPECT_EQ(GetTextAttr(), c.expected);
  }
  SetTextAttr(0x94);
  WriteText("b");
  EXPECT_EQ(ScreenCell(1, 1).attr, 0x94);
}

TEST_F(ConsoleTest, CursorIsRelativeToTheWindow) {
  SetTextWindow(25, 22, 33, 22);
  EXPECT_EQ(WhereX(), 1);  // a new window puts the cursor in its corner
  GotoXY(4, 1);
  EXPECT_EQ(WhereX(), 4);
  EXPECT_EQ(internal::TheMachine().screen.cursorColumn, 28);
  GotoXY(1, 1);
  WriteText("07:45:09");
  EXPECT_EQ(Rows(22, 22), std::string(24, ' ') + "07:45:09\n");
  EXPECT_EQ(WhereX(), 9);
  GotoXY(2, 1);
  GotoXY(10, 1);  // beyond the window: ignored
  GotoXY(1, 2);
  GotoXY(0, 1);
  EXPECT_EQ(WhereX(), 2);
  EXPECT_EQ(WhereY(), 1);
  SetTextWindow(70, 1, 81, 5);  // does not fit: ignored
  EXPECT_EQ(GetTextWindow().left, 25);
}

TEST_F(ConsoleTest, ScreenTextShowsGlyphsAndDropsTrailingBlanks) {
  WriteText("\xC9\xCD\xCD\xBB   ");
  GotoXY(1, 2);
  WriteText("\x18\x19 \x84\x94\x81\xE1");
  GotoXY(1, 3);
  WriteCharAttr(0, 7, 3);  // code 0 shows as a blank
  const std::string text = ScreenText();
  EXPECT_EQ(Rows(1, 3), Golden(R"(
╔══╗|
↑↓ äöüß|
|
)"));
  int lines = 0;
  for (char ch : text) lines += ch == '\n';
  EXPECT_EQ(lines, 25);
}

TEST_F(ConsoleTest, FortyColumnModes) {
  SetVideoMode(1);
  EXPECT_EQ(ScreenColumns(), 40);
  EXPECT_EQ(GetTextWindow().right, 40);
  WriteText(std::string(45, 'w'));  // wraps at column 40
  EXPECT_EQ(Rows(1, 2), std::string(40, 'w') + "\n" + "wwwww\n");
  SetTextWindow(1, 1, 41, 25);
  EXPECT_EQ(GetTextWindow().right, 40);
  SetVideoMode(7);
  EXPECT_EQ(ScreenColumns(), 80);
  SetVideoMode(0x13);  // a graphics mode keeps the 80 x 25 model
  EXPECT_EQ(GetVideoMode(), 0x13);
  EXPECT_EQ(ScreenColumns(), 80);
}

// The rule both builds' consoles write by, in the window columns 11 to 30, rows 2 to 5.
TEST(ConsoleRules, WhatOneByteDoesAtTheCursor) {
  const Rect window{11, 2, 30, 5};
  struct Case {
    const char* what;
    uint8_t column, row, byte;
    bool put, bell, scroll;
    uint8_t columnAfter, rowAfter;
  } cases[] = {
      {"a letter moves on", 12, 3, 'a', true, false, false, 13, 3},
      {"TAB is a glyph here", 12, 3, '\t', true, false, false, 13, 3},
      {"the right edge wraps", 30, 3, 'a', true, false, false, 11, 4},
      {"the bottom right corner scrolls", 30, 5, 'a', true, false, true, 11, 5},
      {"CR to the left edge", 20, 3, '\r', false, false, false, 11, 3},
      {"LF keeps the column", 20, 3, '\n', false, false, false, 20, 4},
      {"LF on the bottom line scrolls", 20, 5, '\n', false, false, true, 20, 5},
      {"BS moves back", 20, 3, '\b', false, false, false, 19, 3},
      {"BS stops at the left edge", 11, 3, '\b', false, false, false, 11, 3},
      {"BEL only beeps", 20, 3, '\a', false, true, false, 20, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const internal::ConsoleStep step = internal::StepOfByte(window, c.column, c.row, c.byte);
    EXPECT_EQ(step.put, c.put);
    EXPECT_EQ(step.bell, c.bell);
    EXPECT_EQ(step.scroll, c.scroll);
    EXPECT_EQ(step.column, c.columnAfter);
    EXPECT_EQ(step.row, c.rowAfter);
  }
}

TEST(ConsoleRules, TabStopsEveryEightColumnsOfTheWindow) {
  const struct {
    unsigned column, blanks;
  } cases[] = {{1, 8}, {2, 7}, {8, 1}, {9, 8}, {15, 2}, {80, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(internal::BlanksToTabStop(c.column), c.blanks) << "column " << c.column;
  }
}

}  // namespace
