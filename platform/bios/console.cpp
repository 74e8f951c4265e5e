// The text screen model: video modes, the text window, the cursor and colours, and writing with
// wrap and scroll, as the run-time library's console unit and BIOS video services behave.
#include <algorithm>

#include "platform/bios/console_rules.h"
#include "platform/core/front.h"
#include "platform/core/machine.h"
#include "platform/run_texts.h"
#include "platform/services.h"

namespace platform {
namespace {

using internal::ScreenState;

constexpr uint8_t kRows = internal::kScreenRows;

ScreenState& Screen() { return internal::TheMachine().screen; }

uint8_t ColumnsOf(uint16_t mode) { return mode <= 1 ? 40 : 80; }

void FillRow(ScreenState& screen, uint8_t row, uint8_t fromColumn, uint8_t toColumn, uint8_t attr) {
  for (int column = fromColumn; column <= toColumn; ++column) {
    screen.cells[row - 1][column - 1] = Cell{' ', attr};
  }
}

void CopyRow(ScreenState& screen, uint8_t fromRow, uint8_t toRow) {
  const Rect& w = screen.window;
  std::copy(&screen.cells[fromRow - 1][w.left - 1], &screen.cells[fromRow - 1][w.right],
            &screen.cells[toRow - 1][w.left - 1]);
}

void ScrollWindowUp(ScreenState& screen) {
  const Rect& w = screen.window;
  for (int row = w.top; row < w.bottom; ++row) CopyRow(screen, row + 1, row);
  FillRow(screen, w.bottom, w.left, w.right, screen.attr);
}

void WriteByte(ScreenState& screen, uint8_t byte) {
  const internal::ConsoleStep step =
      internal::StepOfByte(screen.window, screen.cursorColumn, screen.cursorRow, byte);
  if (step.put) {
    screen.cells[screen.cursorRow - 1][screen.cursorColumn - 1] = Cell{byte, screen.attr};
  }
  if (step.bell) internal::TheFront().Bell();
  if (step.scroll) ScrollWindowUp(screen);
  screen.cursorColumn = step.column;
  screen.cursorRow = step.row;
}

void ClampCursor(ScreenState& screen) {
  internal::ClampToWindow(screen.window, screen.cursorColumn, screen.cursorRow);
}

}  // namespace

uint16_t GetVideoMode() { return Screen().videoMode; }

void SetVideoMode(uint16_t mode) {
  ScreenState& screen = Screen();
  screen.videoMode = mode;
  for (auto& row : screen.cells) std::fill(std::begin(row), std::end(row), Cell{});
  screen.window = Rect{1, 1, ColumnsOf(mode), kRows};
  screen.attr = 7;
  screen.cursorColumn = 1;
  screen.cursorRow = 1;
  screen.cursorStart = 6;
  screen.cursorEnd = 7;
  screen.dirty = true;
}

uint8_t ScreenColumns() { return ColumnsOf(Screen().videoMode); }

void SetTextWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  // A window that does not fit the screen is ignored, as the run-time library does.
  if (!internal::WindowFits(left, top, right, bottom, ScreenColumns())) return;
  ScreenState& screen = Screen();
  screen.window = Rect{left, top, right, bottom};
  screen.cursorColumn = left;
  screen.cursorRow = top;
  screen.dirty = true;
}

Rect GetTextWindow() { return Screen().window; }

void ClearWindow() {
  ScreenState& screen = Screen();
  const Rect& w = screen.window;
  for (int row = w.top; row <= w.bottom; ++row) FillRow(screen, row, w.left, w.right, screen.attr);
  screen.cursorColumn = w.left;
  screen.cursorRow = w.top;
  screen.dirty = true;
}

void ClearToEndOfLine() {
  ScreenState& screen = Screen();
  ClampCursor(screen);
  FillRow(screen, screen.cursorRow, screen.cursorColumn, screen.window.right, screen.attr);
  screen.dirty = true;
}

void InsertLine() {
  ScreenState& screen = Screen();
  ClampCursor(screen);
  const Rect& w = screen.window;
  for (int row = w.bottom; row > screen.cursorRow; --row) CopyRow(screen, row - 1, row);
  FillRow(screen, screen.cursorRow, w.left, w.right, screen.attr);
  screen.dirty = true;
}

void GotoXY(uint8_t column, uint8_t row) {
  ScreenState& screen = Screen();
  const Rect& w = screen.window;
  if (!internal::InWindow(w, column, row)) return;
  screen.cursorColumn = static_cast<uint8_t>(w.left + column - 1);
  screen.cursorRow = static_cast<uint8_t>(w.top + row - 1);
  screen.dirty = true;
}

uint8_t WhereX() {
  const ScreenState& screen = Screen();
  return static_cast<uint8_t>(screen.cursorColumn - screen.window.left + 1);
}

uint8_t WhereY() {
  const ScreenState& screen = Screen();
  return static_cast<uint8_t>(screen.cursorRow - screen.window.top + 1);
}

void SetForeground(uint8_t colour) {
  ScreenState& screen = Screen();
  screen.attr = internal::WithForeground(screen.attr, colour);
}

void SetBackground(uint8_t colour) {
  ScreenState& screen = Screen();
  screen.attr = internal::WithBackground(screen.attr, colour);
}

uint8_t GetTextAttr() { return Screen().attr; }
void SetTextAttr(uint8_t attr) { Screen().attr = attr; }

void WriteText(const Text& text) {
  ScreenState& screen = Screen();
  ClampCursor(screen);
  for (const char ch : text) WriteByte(screen, static_cast<uint8_t>(ch));
  screen.dirty = true;
}

void WriteLine(const Text& text) { WriteText(text + "\r\n"); }

void WriteCharAttr(uint8_t character, uint8_t attr, uint16_t count) {
  ScreenState& screen = Screen();
  const int columns = ScreenColumns();
  const int cellCount = columns * kRows;
  const int start = (screen.cursorRow - 1) * columns + (screen.cursorColumn - 1);
  const int end = std::min(start + static_cast<int>(count), cellCount);
  for (int index = start; index < end; ++index) {
    screen.cells[index / columns][index % columns] = Cell{character, attr};
  }
  if (end > start) screen.dirty = true;
}

void SetCursorShape(uint8_t startLine, uint8_t endLine) {
  ScreenState& screen = Screen();
  screen.cursorStart = startLine;
  screen.cursorEnd = endLine;
  screen.dirty = true;
}

void SetCtrlBreakCheck(bool on) { Screen().ctrlBreakCheck = on; }
bool CtrlBreakCheck() { return Screen().ctrlBreakCheck; }

Cell ScreenCell(uint8_t column, uint8_t row) {
  if (column < 1 || row < 1 || column > ScreenColumns() || row > kRows) return Cell{};
  return Screen().cells[row - 1][column - 1];
}

std::string ScreenText() {
  const ScreenState& screen = Screen();
  const int columns = ScreenColumns();
  std::string text;
  for (int row = 0; row < kRows; ++row) {
    std::string line;
    for (int column = 0; column < columns; ++column) {
      line += static_cast<char>(screen.cells[row][column].character);
    }
    text += ScreenFileLine(line);
    text += '\n';
  }
  return text;
}

}  // namespace platform
