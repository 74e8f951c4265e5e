/*
 * Builds the strings that hand the terminal back; the caller sends them. EndScreenBytes ends a run
 * whose screen is known, ResetBytes needs no screen.
 */
#include "platform/fronts/terminal_end_screen.h"

#include <algorithm>

#include "platform/fronts/terminal_events.h"

namespace platform::terminal {
namespace {

constexpr int kRows = 25;
constexpr const char* kFallbackReset = "\x1b[?25h\x1b[0m\x1b[?1049l";

}  // namespace

std::string EndScreenBytes(const ScreenPainter& painter, const internal::ScreenState& screen,
                           int columns, int terminalRows, int terminalColumns) {
  const TerminalCaps& caps = painter.Caps();
  std::string out = caps.plain + caps.showCursor + caps.keypadOff;
  if (caps.leaveScreen.empty()) {
    const int rows = ScreenPainter::RowsShown(screen, columns);
    // 20 rows shown on a 30-row terminal put the cursor on row 20, counted from 0. On 24 rows it
    // goes to row 23 and the line feed scrolls.
    out += rows < kRows && terminalRows >= kRows
               ? caps.MoveTo(rows, 0)
               : caps.MoveTo(std::min(terminalRows, kRows) - 1, 0) + "\r\n";
  } else {
    out += caps.leaveScreen + painter.AsText(screen, columns, terminalColumns);
  }
  return out;
}

std::string ResetBytes(const TerminalCaps* caps) {
  return std::string(kMouseReportsOff) +
         (caps ? caps->showCursor + caps->plain + caps->keypadOff + caps->leaveScreen
               : std::string(kFallbackReset));
}

}  // namespace platform::terminal
