#include "platform/fronts/screen_painter.h"

#include <cwchar>

#include "platform/core/cp437.h"
#include "platform/fronts/attribute_look.h"
#include "platform/fronts/hidden_row.h"

namespace platform::terminal {
namespace {

constexpr int kRows = 25;
// The mark of a row left out: an arrow toward it, dark on light grey.
constexpr uint8_t kMarkAbove = 0x1E, kMarkBelow = 0x1F, kMarkAttr = 0x70;

// A cell that shows nothing on black: what a row may end with and no one misses.
bool Blank(const Cell& cell) {
  const bool space = cell.character == ' ' || cell.character == 0 || cell.character == 0xFF;
  return space && (cell.attr & 0xF0) == 0;
}

bool Same(const Cell& a, const Cell& b) { return a.character == b.character && a.attr == b.attr; }

}  // namespace

ScreenPainter::ScreenPainter(TerminalCaps caps, const TerminalCharset& charset)
    : caps_(std::move(caps)) {
  for (int code = 0; code < 256; ++code) {
    glyphs_[code] = charset.glyphs[code];
    lineDrawing_[code] = charset.lineDrawing[code];
    usesLineDrawing_ = usesLineDrawing_ || lineDrawing_[code];
    const int width = wcwidth(static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(code))));
    narrow_[code] = !charset.utf8 || width == 1;
  }
  plainEndsLineDrawing_ = !caps_.leaveLineDrawing.empty() &&
                          caps_.plain.find(caps_.leaveLineDrawing) != std::string::npos;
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
      (have.reverse && !want.reverse) || (have.underline && !want.underline)) {
    out += caps_.plain;
    if (plainEndsLineDrawing_) pen.lineDrawing = 0;
    have = Look();
    haveKnown = false;
  }
  if (want.bold && !have.bold) out += caps_.bold;
  if (want.blink && !have.blink) out += caps_.blink;
  if (want.reverse && !have.reverse) out += caps_.reverse;
  if (want.underline && !have.underline) out += caps_.underline;
  if (want.foreground >= 0 && (!haveKnown || want.foreground != have.foreground)) {
    out += caps_.foreground[want.foreground];
  }
  if (want.background >= 0 && (!haveKnown || want.background != have.background)) {
    out += caps_.background[want.background];
  }
  pen.attr = attr;
  return out;
}

std::string ScreenPainter::Glyph(Pen& pen, uint8_t character, uint8_t attr) const {
  if (caps_.colours < 8 && LookOf(attr, caps_.colours).hidden) character = ' ';
  if (!usesLineDrawing_) return glyphs_[character];
  std::string out;
  const int need = lineDrawing_[character] ? 1 : 0;
  if (pen.lineDrawing != need) {
    out += need ? caps_.enterLineDrawing : caps_.leaveLineDrawing;
    pen.lineDrawing = need;
  }
  return out + glyphs_[character];
}

int ScreenPainter::ChooseHiddenRow(const internal::ScreenState& screen, int columns,
                                   int rows) const {
  if (rows >= kRows) return 0;
  // The mark's cell shows the mark, not the screen: it does not count as a change.
  const int markRow = hiddenRow_ == 1 ? 1 : hiddenRow_ == kRows ? kRows - 2 : -1;
  uint32_t changed = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (row == markRow && column == columns - 1) continue;
      if (!cellsKnown_ || !Same(screen.cells[row][column], shown_[row][column])) {
        changed |= 1u << row;
        break;
      }
    }
  }
  const bool visible = (screen.cursorStart & 0x20) == 0;
  return HiddenRow(hiddenRow_ != 0 ? hiddenRow_ : kRows, visible ? screen.cursorRow : 0, changed);
}

std::string ScreenPainter::Paint(const internal::ScreenState& screen, int columns, int rows) {
  const int hidden = ChooseHiddenRow(screen, columns, rows);
  if (hidden != hiddenRow_) {
    hiddenRow_ = hidden;
    cellsKnown_ = false;  // every row of the terminal shows another row of the PC now
  }
  const int first = FirstRowShown(), shownRows = hiddenRow_ != 0 ? kRows - 1 : kRows;
  const int markRow = hiddenRow_ == 1 ? 0 : shownRows - 1;  // on the terminal
  std::string out;
  for (int line = 0; line < shownRows; ++line) {
    const int row = line + first;
    for (int column = 0; column < columns; ++column) {
      const bool mark = hiddenRow_ != 0 && line == markRow && column == columns - 1;
      const Cell cell = mark ? Cell{hiddenRow_ == 1 ? kMarkAbove : kMarkBelow, kMarkAttr}
                             : screen.cells[row][column];
      Cell& last = shown_[row][column];
      if (cellsKnown_ && Same(cell, last)) continue;
      if (line != row_ || column != column_) out += caps_.MoveTo(line, column);
      out += Change(pen_, cell.attr);
      out += Glyph(pen_, cell.character, cell.attr);
      last = cell;
      // After the last column the terminal waits to wrap; after a wide glyph the place is unsure.
      const bool known = narrow_[cell.character] && column + 1 < columns;
      row_ = known ? line : -1;
      column_ = known ? column + 1 : -1;
    }
  }
  cellsKnown_ = true;
  const bool visible = (screen.cursorStart & 0x20) == 0;
  if (visible) {
    const int line = screen.cursorRow - 1 - first, column = screen.cursorColumn - 1;
    if (line != row_ || column != column_) out += caps_.MoveTo(line, column);
    row_ = line;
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
    pen.lineDrawing = 0;  // the shell's terminal writes its own characters
    const int end = length(row);
    for (int column = 0; column < end; ++column) {
      const Cell& cell = screen.cells[row][column];
      out += Change(pen, cell.attr);
      out += Glyph(pen, cell.character, cell.attr);
    }
    if (pen.lineDrawing == 1) out += caps_.leaveLineDrawing;
    if (pen.attr >= 0) out += caps_.plain;
    out += "\r\n";
  }
  return out;
}

}  // namespace platform::terminal
