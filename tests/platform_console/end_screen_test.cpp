// What a run leaves in the terminal at its end, and after a program that could not clean up.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing.h"

namespace {

using platform::Cell;
using platform::internal::ScreenState;
using platform::terminal::EndScreenBytes;
using platform::terminal::ResetBytes;
using platform::terminal::ScreenPainter;
using platform::terminal::TerminalCaps;
using platform::terminal::XtermCaps;

ScreenState ScreenOfRows(int rows) {
  ScreenState screen;
  for (auto& row : screen.cells) {
    for (Cell& cell : row) cell = Cell{' ', 0x07};
  }
  for (int row = 0; row < rows; ++row) screen.cells[row][0] = Cell{'x', 0x07};
  return screen;
}

// Without an alternate screen the PC's screen is on the normal one: the shell goes on below the
// last row the program wrote, or, where the terminal shows fewer rows than the PC has, below all.
TEST(EndScreen, WithoutAnAlternateScreenTheShellGoesOnBelow) {
  struct Case {
    const char* name;
    int rowsWritten, terminalRows;
    const char* after;  // what follows the cursor and the keypad
  };
  const Case cases[] = {
      {"three rows on 25", 3, 25, "\x1b[4;1H"},
      {"three rows on 40", 3, 40, "\x1b[4;1H"},
      {"three rows on 24: which ones showed is unknown", 3, 24, "\x1b[24;1H\r\n"},
      {"all 25 rows", 25, 25, "\x1b[25;1H\r\n"},
  };
  TerminalCaps caps = XtermCaps();
  caps.enterScreen.clear();
  caps.leaveScreen.clear();
  const ScreenPainter painter(caps);
  const std::string before = caps.plain + caps.showCursor + caps.keypadOff;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EndScreenBytes(painter, ScreenOfRows(c.rowsWritten), 80, c.terminalRows, 80),
              before + c.after);
  }
}

TEST(EndScreen, WithAnAlternateScreenTheLastScreenStaysAsText) {
  const TerminalCaps caps = XtermCaps();
  const ScreenPainter painter(caps);
  const ScreenState screen = ScreenOfRows(2);
  const std::string bytes = EndScreenBytes(painter, screen, 80, 24, 80);
  const std::string leave = caps.plain + caps.showCursor + caps.keypadOff + caps.leaveScreen;
  ASSERT_EQ(bytes.substr(0, leave.size()), leave);
  EXPECT_EQ(bytes.substr(leave.size()), painter.AsText(screen, 80, 80));
}

TEST(EndScreen, ATerminalWithoutADescriptionIsPutRightAsAnXterm) {
  EXPECT_EQ(ResetBytes(nullptr),
            "\x1b[?1006l\x1b[?1003l\x1b[?1000l"
            "\x1b[?25h\x1b[0m\x1b[?1049l");
}

}  // namespace
