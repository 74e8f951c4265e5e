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
      {"no colours: a background as reverse", 0, 0x1F, "\x1b(B\x1b[m\x1b[1m\x1b[7m"},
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

}  // namespace
