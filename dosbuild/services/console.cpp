// The text screen in video memory, written directly as the run-time library's console unit does:
// the text window, the cursor and colours, wrap and scroll inside the window. The BIOS keeps the
// video mode and shows the cursor.
#include "dosbuild/services/console.h"
#include "dosbuild/services/bios.h"
#include "platform/bios/console_rules.h"
#include "platform/services.h"

namespace platform {
namespace {

constexpr uint8_t kRows = internal::kScreenRows;
constexpr uint16_t kColourText = 0xB800, kMonoText = 0xB000;

struct Console {
  bool known = false;  // read from the BIOS at the first use
  uint8_t columns = 80;
  uint16_t segment = kColourText;
  Rect window;
  uint8_t attr = 7;
  uint8_t column = 1, row = 1;  // screen coordinates
  bool ctrlBreakCheck = true;
};
Console console;

uint16_t BiosVideoMode() {
  dos::Regs r;
  r.ax = 0x0F00;
  dos::Call<0x10>(r);
  return r.ax & 0x7F;
}

void UseMode(uint16_t mode) {
  console.columns = mode <= 1 ? 40 : 80;
  console.segment = mode == 7 ? kMonoText : kColourText;
  console.window = Rect{1, 1, console.columns, kRows};
}

// The cursor as the BIOS shows it, which a child program may have moved.
void ReadBiosCursor() {
  dos::Regs r;
  r.ax = 0x0300;
  dos::Call<0x10>(r);
  console.column = static_cast<uint8_t>((r.dx & 0xFF) + 1);
  console.row = static_cast<uint8_t>((r.dx >> 8) + 1);
  if (console.column > console.columns) console.column = console.columns;
  if (console.row > kRows) console.row = kRows;
}

Console& Screen() {
  if (!console.known) {
    console.known = true;
    UseMode(BiosVideoMode());
    ReadBiosCursor();
  }
  return console;
}

uint16_t CellOffset(uint8_t column, uint8_t row) {
  return static_cast<uint16_t>(((row - 1) * console.columns + (column - 1)) * 2);
}

void PutCell(uint8_t column, uint8_t row, uint8_t character, uint8_t attr) {
  dos::PokeWord(console.segment, CellOffset(column, row),
                static_cast<uint16_t>(character | (attr << 8)));
}

void ShowCursor() {
  dos::Regs r;
  r.ax = 0x0200;
  r.dx = static_cast<uint16_t>(((console.row - 1) << 8) | (console.column - 1));
  dos::Call<0x10>(r);
}

void FillRow(uint8_t row, uint8_t fromColumn, uint8_t toColumn, uint8_t attr) {
  for (int column = fromColumn; column <= toColumn; ++column) {
    PutCell(static_cast<uint8_t>(column), row, ' ', attr);
  }
}

void CopyRow(uint8_t fromRow, uint8_t toRow) {
  const Rect& w = console.window;
  for (int column = w.left; column <= w.right; ++column) {
    const auto c = static_cast<uint8_t>(column);
    dos::PokeWord(console.segment, CellOffset(c, toRow),
                  dos::PeekWord(console.segment, CellOffset(c, fromRow)));
  }
}

void ScrollWindowUp() {
  const Rect& w = console.window;
  for (int row = w.top; row < w.bottom; ++row) {
    CopyRow(static_cast<uint8_t>(row + 1), static_cast<uint8_t>(row));
  }
  FillRow(w.bottom, w.left, w.right, console.attr);
}

void Bell() {
  dos::Regs r;
  r.ax = 0x0E00 | internal::kBell;  // the BIOS beeps without moving the cursor
  dos::Call<0x10>(r);
}

void WriteByte(uint8_t byte) {
  const internal::ConsoleStep step =
      internal::StepOfByte(console.window, console.column, console.row, byte);
  if (step.put) PutCell(console.column, console.row, byte, console.attr);
  if (step.bell) Bell();
  if (step.scroll) ScrollWindowUp();
  console.column = step.column;
  console.row = step.row;
}

void ClampCursor() { internal::ClampToWindow(console.window, console.column, console.row); }

}  // namespace

void TakeCursorFromBios() {
  Screen();
  ReadBiosCursor();
}

uint16_t GetVideoMode() {
  Screen();
  return BiosVideoMode();
}

void SetVideoMode(uint16_t mode) {
  Screen();
  dos::Regs r;
  r.ax = static_cast<uint16_t>(mode & 0x7F);
  dos::Call<0x10>(r);
  UseMode(mode);
  console.attr = 7;
  console.column = 1;
  console.row = 1;
  SetCursorShape(6, 7);
}

uint8_t ScreenColumns() { return Screen().columns; }

void SetTextWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  // A window that does not fit the screen is ignored, as the run-time library does.
  if (!internal::WindowFits(left, top, right, bottom, ScreenColumns())) return;
  console.window = Rect{left, top, right, bottom};
  console.column = left;
  console.row = top;
  ShowCursor();
}

Rect GetTextWindow() { return Screen().window; }

void ClearWindow() {
  const Rect& w = Screen().window;
  for (int row = w.top; row <= w.bottom; ++row) {
    FillRow(static_cast<uint8_t>(row), w.left, w.right, console.attr);
  }
  console.column = w.left;
  console.row = w.top;
  ShowCursor();
}

void ClearToEndOfLine() {
  Screen();
  ClampCursor();
  FillRow(console.row, console.column, console.window.right, console.attr);
}

void InsertLine() {
  Screen();
  ClampCursor();
  const Rect& w = console.window;
  for (int row = w.bottom; row > console.row; --row) {
    CopyRow(static_cast<uint8_t>(row - 1), static_cast<uint8_t>(row));
  }
  FillRow(console.row, w.left, w.right, console.attr);
}

void GotoXY(uint8_t column, uint8_t row) {
  const Rect& w = Screen().window;
  if (!internal::InWindow(w, column, row)) return;
  console.column = static_cast<uint8_t>(w.left + column - 1);
  console.row = static_cast<uint8_t>(w.top + row - 1);
  ShowCursor();
}

uint8_t WhereX() { return static_cast<uint8_t>(Screen().column - console.window.left + 1); }
uint8_t WhereY() { return static_cast<uint8_t>(Screen().row - console.window.top + 1); }

void SetForeground(uint8_t colour) {
  Screen().attr = internal::WithForeground(console.attr, colour);
}

void SetBackground(uint8_t colour) {
  Screen().attr = internal::WithBackground(console.attr, colour);
}

uint8_t GetTextAttr() { return Screen().attr; }
void SetTextAttr(uint8_t attr) { Screen().attr = attr; }

void WriteText(const Text& text) {
  Screen();
  ClampCursor();
  for (const char ch : text) WriteByte(static_cast<uint8_t>(ch));
  ShowCursor();
}

void WriteLine(const Text& text) {
  WriteText(text);
  WriteText("\r\n");
}

void WriteCharAttr(uint8_t character, uint8_t attr, uint16_t count) {
  Screen();
  const int cellCount = console.columns * kRows;
  const int start = (console.row - 1) * console.columns + (console.column - 1);
  const int end = start + count < cellCount ? start + count : cellCount;
  for (int index = start; index < end; ++index) {
    dos::PokeWord(console.segment, static_cast<uint16_t>(index * 2),
                  static_cast<uint16_t>(character | (attr << 8)));
  }
}

void SetCursorShape(uint8_t startLine, uint8_t endLine) {
  dos::Regs r;
  r.ax = 0x0100;
  r.cx = static_cast<uint16_t>((startLine << 8) | endLine);
  dos::Call<0x10>(r);
}

void FollowBiosCursor() {
  Screen();
  dos::Regs r;
  r.ax = 0x0300;
  dos::Call<0x10>(r);
  console.column = static_cast<uint8_t>((r.dx & 0xFF) + 1);
  console.row = static_cast<uint8_t>((r.dx >> 8) + 1);
  ClampCursor();
}

void SetCtrlBreakCheck(bool on) { Screen().ctrlBreakCheck = on; }
bool CtrlBreakCheck() { return Screen().ctrlBreakCheck; }

Cell ScreenCell(uint8_t column, uint8_t row) {
  if (column < 1 || row < 1 || column > ScreenColumns() || row > kRows) return Cell{};
  const uint16_t word = dos::PeekWord(console.segment, CellOffset(column, row));
  return Cell{static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
}

}  // namespace platform
