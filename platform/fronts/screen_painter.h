#pragma once
// Turns the screen model into what the terminal is sent: only the cells that changed since the
// last paint, attributes only where they change, the cursor only when it shows. Pure: it knows
// the terminal only through its caps, so it is tested byte for byte.

#include <cstdint>
#include <string>

#include "platform/core/machine.h"
#include "platform/fronts/terminal_caps.h"

namespace platform::terminal {

class ScreenPainter {
 public:
  explicit ScreenPainter(TerminalCaps caps = {});
  const TerminalCaps& Caps() const { return caps_; }

  // What to send so that the terminal shows the first `columns` of `screen` and its cursor.
  std::string Paint(const internal::ScreenState& screen, int columns);
  // The terminal's contents are unknown (cleared, resized): the next paint sends every cell.
  void ForgetCells() { cellsKnown_ = false; }
  // The terminal shows `screen` already (another program of the run painted it), but where its
  // cursor is and which attribute it writes with are unknown.
  void AssumeShown(const internal::ScreenState& screen);
  // Someone else wrote to the terminal: the cursor and the attribute are unknown.
  void ForgetModes();

  // The screen as lines of text with their colours, as a terminal's normal screen keeps them:
  // each row cut after its last cell that shows something, blank rows at the end left out,
  // at most `width` cells a row.
  std::string AsText(const internal::ScreenState& screen, int columns, int width) const;
  // How many rows from the top AsText gives.
  static int RowsShown(const internal::ScreenState& screen, int columns);

 private:
  struct Pen {
    int attr = -1;  // what the terminal writes with; -1: unknown
  };
  std::string Change(Pen& pen, uint8_t attr) const;
  const std::string& Glyph(uint8_t character) const { return glyphs_[character]; }

  TerminalCaps caps_;
  std::string glyphs_[256];  // UTF-8
  bool narrow_[256];         // the glyph takes one cell, so the cursor's place stays known
  Cell shown_[25][80];
  bool cellsKnown_ = false;
  Pen pen_;
  int row_ = -1, column_ = -1;  // the terminal's cursor, 0-based; -1: unknown
  int cursorShown_ = -1;        // -1 unknown, 0 hidden, 1 visible
};

}  // namespace platform::terminal
