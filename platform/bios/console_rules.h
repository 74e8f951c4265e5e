#pragma once
// The console's rules, as the run-time library's console unit keeps them: the text window, the
// cursor in it, the colours, writing a byte at the cursor, and DOS's tab stops on top of it.
// Pure, and shared by both builds' consoles, the emulated PC's (bios/console.cpp) and the DOS
// build's, each of which puts the cells on a screen of its own.

#include <cstdint>

#include "platform/services.h"

namespace platform::internal {

constexpr uint8_t kScreenRows = 25;
constexpr uint8_t kBell = 7, kBackspace = 8, kLineFeed = 10, kCarriageReturn = 13;

// A window (screen coordinates) that does not fit a screen of `columns` is ignored.
inline bool WindowFits(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t columns) {
  return left >= 1 && top >= 1 && left <= right && top <= bottom && right <= columns &&
         bottom <= kScreenRows;
}

// A place for the cursor in window coordinates (from 1); one outside the window is ignored.
inline bool InWindow(const Rect& window, uint8_t column, uint8_t row) {
  return column >= 1 && row >= 1 && column <= window.right - window.left + 1 &&
         row <= window.bottom - window.top + 1;
}

// Brings the cursor back inside the window, wherever an earlier change of window or mode left it.
inline void ClampToWindow(const Rect& window, uint8_t& column, uint8_t& row) {
  column = column < window.left ? window.left : column > window.right ? window.right : column;
  row = row < window.top ? window.top : row > window.bottom ? window.bottom : row;
}

// The attribute with a new foreground colour (above 15: that colour modulo 16, blinking) or a new
// background colour (0 to 7).
inline uint8_t WithForeground(uint8_t attr, uint8_t colour) {
  const uint8_t blink = colour > 15 ? 0x80 : 0;
  return static_cast<uint8_t>((attr & 0x70) | (colour & 0x0F) | blink);
}
inline uint8_t WithBackground(uint8_t attr, uint8_t colour) {
  return static_cast<uint8_t>((attr & 0x8F) | ((colour & 0x07) << 4));
}

// What writing one byte does, the cursor in screen coordinates.
struct ConsoleStep {
  bool put = false;             // the byte goes into the cell at the cursor, before it moves
  bool bell = false;            // the speaker beeps; nothing else changes
  bool scroll = false;          // the window scrolls up by a line (after the put)
  uint8_t column = 0, row = 0;  // the cursor afterwards
};

// CR goes to the window's left edge, LF a line down, BS a column back (never past the left
// edge), BEL only beeps; any other byte, TAB included, fills the cell at the cursor, which moves
// on and wraps at the right edge. A line down from the window's bottom line scrolls the window.
inline ConsoleStep StepOfByte(const Rect& window, uint8_t column, uint8_t row, uint8_t byte) {
  ConsoleStep step;
  step.column = column;
  step.row = row;
  switch (byte) {
    case kCarriageReturn: step.column = window.left; return step;
    case kLineFeed: break;
    case kBackspace:
      if (column > window.left) --step.column;
      return step;
    case kBell: step.bell = true; return step;
    default:
      step.put = true;
      if (column < window.right) {
        ++step.column;
        return step;
      }
      step.column = window.left;
      break;
  }
  if (row < window.bottom) {
    ++step.row;
  } else {
    step.scroll = true;
  }
  return step;
}

// DOS's CON device, not the console: a TAB written to it is as many blanks as reach the next
// multiple of 8 columns of the window, from the cursor's `column` in it (1 is the left edge).
constexpr unsigned kTabStop = 8;
constexpr unsigned BlanksToTabStop(unsigned column) { return kTabStop - (column - 1) % kTabStop; }

}  // namespace platform::internal
