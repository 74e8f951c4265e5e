#pragma once
// Turns the screen model into what the terminal is sent: only the cells that changed since the
// last paint, attributes only where they change, the cursor only when it shows. Pure: it knows
// the terminal only through its caps and its character set, so it is tested byte for byte.
//
// A terminal of 24 rows shows 24 of the 25 (hidden_row.h chooses the one left out), with a mark
// in the last cell of the row at that edge.

#include <cstdint>
#include <string>

#include "platform/core/machine.h"
#include "platform/fronts/terminal_caps.h"
#include "platform/fronts/terminal_charset.h"

namespace platform::terminal {

class ScreenPainter {
 public:
  explicit ScreenPainter(TerminalCaps caps = {},
                         const TerminalCharset& charset = CharsetFor("UTF-8", ""));
  const TerminalCaps& Caps() const { return caps_; }

  // What to send so that a terminal of `rows` rows (24 or more) shows the first `columns` of
  // `screen` and its cursor.
  std::string Paint(const internal::ScreenState& screen, int columns, int rows = 25);
  // The PC's row (0-based) on the terminal's top row: 1 while row 1 is left out.
  int FirstRowShown() const { return hiddenRow_ == 1 ? 1 : 0; }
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
    int attr = -1;         // what the terminal writes with; -1: unknown
    int lineDrawing = -1;  // the line-drawing set is on; -1: unknown
  };
  std::string Change(Pen& pen, uint8_t attr) const;
  // The glyph with the character set it needs switched on.
  std::string Glyph(Pen& pen, uint8_t character, uint8_t attr) const;
  // The row a 24-row terminal leaves out for this paint; 0 on a taller one.
  int ChooseHiddenRow(const internal::ScreenState& screen, int columns, int rows) const;

  TerminalCaps caps_;
  std::string glyphs_[256];
  bool lineDrawing_[256];
  bool narrow_[256];  // the glyph takes one cell, so the cursor's place stays known
  bool usesLineDrawing_ = false;
  bool plainEndsLineDrawing_ = false;
  Cell shown_[25][80];
  bool cellsKnown_ = false;
  int hiddenRow_ = 0;  // 0: all 25 rows show; 1 or 25: the PC row left out
  Pen pen_;
  int row_ = -1, column_ = -1;  // the terminal's cursor, 0-based; -1: unknown
  int cursorShown_ = -1;        // -1 unknown, 0 hidden, 1 visible
};

}  // namespace platform::terminal
