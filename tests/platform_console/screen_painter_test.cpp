// What the terminal front sends for the screen model: only the cells that changed, attributes
// where they change, the cursor only where it shows; and the last screen as text.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/testing.h"

namespace {

using platform::Cell;
using platform::internal::ScreenState;
using platform::terminal::ScreenPainter;
using platform::terminal::TerminalCaps;
using platform::terminal::XtermCaps;

constexpr uint8_t kHidden = 0x20;  // cursor start line with the "no cursor" bit

class ScreenPainterTest : public testing::Test {
 public:
  void SetUp() override {
    savedLocale_ = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");  // as the terminal front runs: glyph widths known
    Fill(0x17);
    screen_.cursorStart = kHidden;
  }
  void TearDown() override { std::setlocale(LC_CTYPE, savedLocale_.c_str()); }

  void Fill(uint8_t attr) {
    for (auto& row : screen_.cells) {
      for (Cell& cell : row) cell = Cell{' ', attr};
    }
  }
  void Put(int row, int column, const std::string& text, uint8_t attr) {  // 1-based
    for (size_t i = 0; i < text.size(); ++i) {
      screen_.cells[row - 1][column - 1 + static_cast<int>(i)] =
          Cell{static_cast<uint8_t>(text[i]), attr};
    }
  }

  ScreenState screen_;

 private:
  std::string savedLocale_;
};

TEST_F(ScreenPainterTest, AfterTheFirstPaintOnlyWhatChangedIsSent) {
  struct Case {
    const char* name;
    void (*change)(ScreenPainterTest&);
    const char* sent;
  };
  const Case cases[] =
      {
          {"nothing changed", [](ScreenPainterTest&) {}, ""},
          {"one digit of a clock field: a move and the glyph",
           [](ScreenPainterTest& t) { t.Put(22, 32, "4", 0x17); }, "\x1b[22;32H4"},
          {"two neighbours: one move", [](ScreenPainterTest& t) { t.Put(22, 31, "59", 0x17); },
           "\x1b[22;31H59"},
          {"another foreground: only that colour",
           [](ScreenPainterTest& t) { t.Put(1, 1, "\xC9\xCD", 0x1E); }, "\x1b[1;1H\x1b[93m╔═"},
          {"blink switched off: all off, then the colours",
           [](ScreenPainterTest& t) {
    t.Put(3, 1, "a", 0x97);
    t.Put(3, 2, "b", 0x17);
           },
           "\x1b[3;1H\x1b[5ma\x1b(B\x1b[m\x1b[37m\x1b[44mb"},
          {"a visible cursor goes back to its place",
           [](ScreenPainterTest& t) {
    t.Put(22, 32, "4", 0x17);
    t.screen_.cursorStart = 6;
    t.screen_.cursorRow = 5;
    t.screen_.cursorColumn = 10;
           },
           "\x1b[22;32H4\x1b[5;10H\x1b[?12l\x1b[?25h"},
             };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(0x17);
    screen_.cursorStart = kHidden;
    ScreenPainter painter(XtermCaps());
    const std::string first = painter.Paint(screen_, 80);
    EXPECT_NE(first.find("\x1b[37m\x1b[44m"), std::string::npos);  // grey on blue, once
    EXPECT_EQ(first.find("\x1b[37m", first.find("\x1b[37m") + 1), std::string::npos);
    c.change(*this);
    EXPECT_EQ(painter.Paint(screen_, 80), c.sent);
  }
}

TEST_F(ScreenPainterTest, TheColoursFollowTheTerminal) {
  struct Case {
    const char* name;
    int colours;
    uint8_t attr;
    const char* look;  // after the move to row 1, column 1
  };
  // PC 1 is blue (ANSI 4), PC 4 red (ANSI 1); bright yellow is PC 14.
  const Case cases[] = {
      {"16 colours: bright as its own colour", 16, 0x1E, "\x1b(B\x1b[m\x1b[93m\x1b[44m"},
      {"8 colours: bright as bold", 8, 0x1E, "\x1b(B\x1b[m\x1b[1m\x1b[33m\x1b[44m"},
      {"red background", 16, 0x47, "\x1b(B\x1b[m\x1b[37m\x1b[41m"},
      {"no colours: white on blue as bold", 0, 0x1F, "\x1b(B\x1b[m\x1b[1m"},
      {"no colours: a window as reverse", 0, 0x30, "\x1b(B\x1b[m\x1b[7m"},
      {"no colours: a bar underlined", 0, 0x70, "\x1b(B\x1b[m\x1b[4m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalCaps caps = XtermCaps();
    caps.colours = c.colours;
    ScreenPainter painter(caps);
    Fill(c.attr);
    const std::string sent = painter.Paint(screen_, 80);
    EXPECT_EQ(sent.substr(0, 6 + std::string(c.look).size()), std::string("\x1b[1;1H") + c.look);
  }
}

TEST_F(ScreenPainterTest, AScreenAnotherProgramShowedIsNotSentAgain) {
  Put(1, 1, "STANDIN", 0x07);
  ScreenPainter painter(XtermCaps());
  painter.AssumeShown(screen_);
  EXPECT_EQ(painter.Paint(screen_, 80), "\x1b[?25l");  // only the cursor, whose state is unknown
  Put(1, 1, "X", 0x07);
  EXPECT_EQ(painter.Paint(screen_, 80), "\x1b[1;1H\x1b(B\x1b[m\x1b[37m\x1b[40mX");
}

TEST_F(ScreenPainterTest, TheLastScreenAsTextKeepsItsColoursAndDropsTheBlankEnd) {
  Fill(0x07);
  Put(1, 1, "Runtime error 5.", 0x07);
  Put(3, 3, "\xC9\xBB", 0x1E);
  ScreenPainter painter(XtermCaps());
  EXPECT_EQ(painter.AsText(screen_, 80, 80),
            "\x1b(B\x1b[m\x1b[37m\x1b[40mRuntime error 5.\x1b(B\x1b[m\r\n"
            "\r\n"
            "\x1b(B\x1b[m\x1b[37m\x1b[40m  \x1b[93m\x1b[44m╔╗\x1b(B\x1b[m\r\n");
  // A narrow terminal gets the rows cut; a coloured row runs to the screen's edge.
  Fill(0x17);
  Put(2, 1, "abcdef", 0x17);
  const std::string rows =
      "\x1b(B\x1b[m\x1b[37m\x1b[44m   \x1b(B\x1b[m\r\n"
      "\x1b(B\x1b[m\x1b[37m\x1b[44mabc\x1b(B\x1b[m\r\n";
  EXPECT_EQ(painter.AsText(screen_, 80, 3).substr(0, rows.size()), rows);
}

TEST(HiddenRow, TheRowFarthestFromTheCursorAndTheChangesIsLeftOut) {
  using platform::terminal::HiddenRow;
  auto rows = [](std::initializer_list<int> list) {
    uint32_t bits = 0;
    for (int row : list) bits |= 1u << (row - 1);
    return bits;
  };
  const struct {
    const char* name;
    int current, cursorRow;
    uint32_t changed;
    int hidden;
  } cases[] = {
      {"the prompt at the top: the bottom row", 25, 3, rows({3}), 25},
      {"the prompt on the last row: the top row", 25, 25, rows({1, 2, 24, 25}), 1},
      {"never the cursor's row, even on a tie", 25, 1, rows({1, 25}), 25},
      {"a clock line on row 22: the top row", 25, 0, rows({22}), 1},
      {"a menu bar on row 9, the clock on 22: still the top row", 1, 0, rows({9, 22}), 1},
      {"a change on the row left out brings it back", 1, 0, rows({1, 20}), 25},
      {"a change in the middle: the row left out stays", 1, 0, rows({13}), 1},
      {"the whole screen: stays", 25, 0, 0x1FFFFFF, 25},
      {"nothing: stays", 1, 0, 0, 1},
      {"the cursor on row 4, a change on row 24: row 1 is 3 rows away, row 25 one", 25, 4,
       rows({24}), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HiddenRow(c.current, c.cursorRow, c.changed), c.hidden);
  }
}

// 24 rows: the PC's rows 1 to 24 at first, with a mark in the corner toward the 25th; a cursor
// on row 25 shows rows 2 to 25, the mark at the top.
TEST_F(ScreenPainterTest, A24RowTerminalShows24RowsWithAMarkTowardTheOneLeftOut) {
  Fill(0x07);
  Put(1, 1, "top", 0x07);
  Put(25, 1, "bottom", 0x07);
  ScreenPainter painter(XtermCaps());
  const std::string first = painter.Paint(screen_, 80, 24);
  EXPECT_EQ(painter.FirstRowShown(), 0);
  EXPECT_EQ(first.rfind("\x1b[1;1H\x1b(B\x1b[m\x1b[37m\x1b[40mtop", 0), 0u) << first;
  EXPECT_EQ(first.find("bottom"), std::string::npos);
  const std::string below = "\x1b[30m\x1b[47m▼\x1b[?25l";  // row 24's last cell, then the end
  EXPECT_EQ(first.substr(first.size() - below.size()), below) << first;
  EXPECT_EQ(first.find("\x1b[25;"), std::string::npos);  // nothing below the terminal

  screen_.cursorStart = 6;  // the cursor shows on row 25
  screen_.cursorRow = 25;
  screen_.cursorColumn = 7;
  const std::string second = painter.Paint(screen_, 80, 24);
  EXPECT_EQ(painter.FirstRowShown(), 1);
  EXPECT_NE(second.find("\x1b[24;1Hbottom"), std::string::npos) << second;
  EXPECT_NE(second.find("\x1b[30m\x1b[47m▲\x1b[2;1H"), std::string::npos) << second;
  EXPECT_EQ(second.find("top"), std::string::npos);
  EXPECT_NE(second.find("\x1b[24;7H"), std::string::npos);  // the cursor where row 25 shows
  EXPECT_EQ(painter.Paint(screen_, 80, 24), "");            // and then nothing new

  const std::string tall = painter.Paint(screen_, 80, 25);  // the window grew: all of it
  EXPECT_EQ(painter.FirstRowShown(), 0);
  EXPECT_NE(tall.find("top"), std::string::npos);
  EXPECT_NE(tall.find("\x1b[25;1Hbottom"), std::string::npos);
  EXPECT_EQ(tall.find("▲"), std::string::npos);
}

// An 8-bit terminal: its own characters, the line-drawing set switched on for the box lines its
// set lacks and off again, also in the last screen kept as text.
TEST_F(ScreenPainterTest, ALatin1TerminalGetsItsCharactersAndLineDrawing) {
  Fill(0x07);
  Put(1, 1, "\xC9\xCD\xBB \x84", 0x07);
  ScreenPainter painter(XtermCaps(),
                        platform::terminal::CharsetFor("ISO-8859-1", XtermCaps().lineDrawingPairs));
  const std::string sent = painter.Paint(screen_, 80);
  const std::string row = "\x1b[1;1H\x1b(B\x1b[m\x1b[37m\x1b[40m\x1b(0lqk\x1b(B \xE4 ";
  EXPECT_EQ(sent.substr(0, row.size()), row) << sent;
  EXPECT_EQ(painter.AsText(screen_, 80, 80),
            "\x1b(B\x1b[m\x1b[37m\x1b[40m\x1b(0lqk\x1b(B \xE4\x1b(B\x1b[m\r\n");
}

}  // namespace
