#include "platform/fronts/screen_painter.h"

#include <cwchar>

#include "platform/core/cp437.h"

namespace platform::terminal {
namespace {

constexpr int kRows = 25;

// PC colours are ANSI colours with bits 0 and 2 swapped (PC 1 blue, 4 red).
int AnsiColour(int pc) { return ((pc & 1) << 2) | (pc & 2) | ((pc >> 2) & 1); }

struct Look {
  int foreground = -1, background = -1;  // ANSI; -1: none
  bool bold = false, blink = false, reverse = false;
};

Look LookOf(uint8_t attr, int colours) {
  Look look;
  const int foreground = attr & 0x0F, background = (attr >> 4) & 0x07;
  look.blink = (attr & 0x80) != 0;
  if (colours == 0) {
    look.reverse = background != 0;
    look.bold = (foreground & 8) != 0;
    return look;
  }
  look.foreground = AnsiColour(foreground & 7);
  if (foreground & 8) {
    if (colours >= 16) {
      look.foreground += 8;
    } else {
      look.bold = true;  // 8 colours: bright shows as bold
    }
  }
  look.background = AnsiColour(background);
  return look;
}

// A cell that shows nothing on black: what a row may end with and no one misses.
bool Blank(const Cell& cell) {
  const bool space = cell.character == ' ' || cell.character == 0 || cell.character == 0xFF;
  return space && (cell.attr & 0xF0) == 0;
}

}  // namespace

ScreenPainter::ScreenPainter(TerminalCaps caps) : caps_(std::move(caps)) {
  for (int code = 0; code < 256; ++code) {
    glyphs_[code] = Cp437ToUtf8(std::string(1, static_cast<char>(code)));
    const int width = wcwidth(static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(code))));
    narrow_[code] = width == 1;
  }
}

std::string ScreenPainter::Change(Pen& pen, uint8_t attr) const {
  if (pen.attr == attr) return {};
  const Look want = LookOf(attr, caps_.colours);
  std::string out;
  Look have;
  bool haveKnown = pen.attr >= 0;
  if (haveKnown) have = LookOf(static_cast<uint8_t>(pen.attr), caps_.colours);
  // An attribute is switched off only by switching all off.
  if (!haveKnown || (have.bold && !want.bold) || (have.blink && !want.blink) ||
      (have.reverse && !want.reverse)) {
    out += caps_.plain;
    have = Look();
    haveKnown = false;
  }
  if (want.bold && !have.bold) out += caps_.bold;
  if (want.blink && !have.blink) out += caps_.blink;
  if (want.reverse && !have.reverse) out += caps_.reverse;
  if (want.foreground >= 0 && (!haveKnown || want.foreground != have.foreground)) {
    out += caps_.foreground[want.foreground];
  }
  if (want.background >= 0 && (!haveKnown || want.background != have.background)) {
    out += caps_.background[want.background];
  }
  pen.attr = attr;
  return out;
}

std::string ScreenPainter::Paint(const internal::ScreenState& screen, int columns) {
  std::string out;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Cell& cell = screen.cells[row][column];
      Cell& last = shown_[row][column];
      if (cellsKnown_ && cell.character == last.character && cell.attr == last.attr) continue;
      if (row != row_ || column != column_) out += caps_.MoveTo(row, column);
      out += Change(pen_, cell.attr);
      out += Glyph(cell.character);
      last = cell;
      // After the last column the terminal waits to wrap; after a wide glyph the place is unsure.
      const bool known = narrow_[cell.character] && column + 1 < columns;
      row_ = known ? row : -1;
      column_ = known ? column + 1 : -1;
    }
  }
  cellsKnown_ = true;
  const bool visible = (screen.cursorStart & 0x20) == 0;
  if (visible) {
    const int row = screen.cursorRow - 1, column = screen.cursorColumn - 1;
    if (row != row_ || column != column_) out += caps_.MoveTo(row, column);
    row_ = row;
    column_ = column;
  }
  if (cursorShown_ != (visible ? 1 : 0)) out += visible ? caps_.showCursor : caps_.hideCursor;
  cursorShown_ = visible ? 1 : 0;
  return out;
}

void ScreenPainter::AssumeShown(const internal::ScreenState& screen) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < 80; ++column) shown_[row][column] = screen.cells[row][column];
  }
  cellsKnown_ = true;
  ForgetModes();
}

void ScreenPainter::ForgetModes() {
  pen_ = Pen();
  row_ = column_ = -1;
  cursorShown_ = -1;
}

namespace {

// The cells of `row` up to its last one that shows something.
int RowLength(const internal::ScreenState& screen, int row, int columns) {
  int end = columns;
  while (end > 0 && Blank(screen.cells[row][end - 1])) --end;
  return end;
}

}  // namespace

int ScreenPainter::RowsShown(const internal::ScreenState& screen, int columns) {
  int rows = kRows;
  while (rows > 0 && RowLength(screen, rows - 1, columns) == 0) --rows;
  return rows;
}

std::string ScreenPainter::AsText(const internal::ScreenState& screen, int columns,
                                  int width) const {
  if (width < columns) columns = width;
  auto length = [&](int row) { return RowLength(screen, row, columns); };
  const int rows = RowsShown(screen, columns);
  std::string out;
  for (int row = 0; row < rows; ++row) {
    Pen pen;
    const int end = length(row);
    for (int column = 0; column < end; ++column) {
      const Cell& cell = screen.cells[row][column];
      out += Change(pen, cell.attr);
      out += Glyph(cell.character);
    }
    if (pen.attr >= 0) out += caps_.plain;
    out += "\r\n";
  }
  return out;
}

}  // namespace platform::terminal
