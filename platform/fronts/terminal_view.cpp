#include "platform/fronts/terminal_view.h"

#include "platform/fronts/screen_terminal.h"
#include "platform/fronts/terminal_device.h"
#include "platform/fronts/terminal_end_screen.h"
#include "platform/services.h"

namespace platform::terminal {
namespace {

constexpr int kRows = 25;

}  // namespace

void TerminalView::Use(const TerminalCaps& caps, const TerminalCharset& charset) {
  painter_ = ScreenPainter(caps, charset);
  haveCaps_ = true;
}

void TerminalView::Start() {
  tooSmall_ = false;
  ReadSize();
}

void TerminalView::ReadSize() {
  const TerminalSize size = ReadTerminalSize();
  rows_ = size.rows;
  columns_ = size.columns;
}

void TerminalView::Open() {
  const TerminalCaps& caps = painter_.Caps();
  Send(caps.enterScreen + caps.keypadOn + caps.enableLineDrawing + caps.plain + caps.clear);
  painter_.ForgetCells();
  painter_.ForgetModes();
}

void TerminalView::Assume(const internal::ScreenState& screen) {
  painter_.AssumeShown(screen);
  if (rows_ < kRows) painter_.ForgetCells();
}

void TerminalView::Clear() {
  Send(painter_.Caps().plain + painter_.Caps().clear);
  painter_.ForgetCells();
  painter_.ForgetModes();
}

void TerminalView::Show(internal::ScreenState& screen, bool resized) {
  if (resized) {
    const int rows = rows_, columns = columns_;
    ReadSize();
    if (rows != rows_ || columns != columns_) {
      Clear();
      tooSmall_ = false;
      screen.dirty = true;
    }
  }
  if (!screen.dirty) return;
  screen.dirty = false;  // also behind the message: the front sleeps as it waits
  const int columns = ScreenColumns();
  if (rows_ < kMinRows || columns_ < columns) {
    ShowTooSmall(columns);
    return;
  }
  if (tooSmall_) {
    tooSmall_ = false;
    Clear();
  }
  Send(painter_.Paint(screen, columns, rows_));
}

void TerminalView::ShowTooSmall(int columns) {
  if (tooSmall_) return;
  // Short lines, so that the message fits even a narrow terminal.
  const std::string lines[] = {
      "The PC screen needs " + std::to_string(columns) + "x" + std::to_string(kMinRows) + " cells;",
      "this terminal has " + std::to_string(columns_) + "x" + std::to_string(rows_) + ".",
      "Please enlarge the window.",
  };
  const TerminalCaps& caps = painter_.Caps();
  std::string out = caps.plain + caps.clear + caps.hideCursor;
  for (int row = 0; row < 3 && row < rows_; ++row) {
    out += caps.MoveTo(row, 0) + lines[row].substr(0, static_cast<size_t>(columns_));
  }
  Send(out);
  painter_.ForgetCells();
  painter_.ForgetModes();
  tooSmall_ = true;
}

std::string TerminalView::EndScreen(const internal::ScreenState& screen) {
  ReadSize();
  return EndScreenBytes(painter_, screen, ScreenColumns(), rows_, columns_);
}

}  // namespace platform::terminal
