#pragma once
// The PC's screen in the user's terminal: painted at the terminal's size (screen_painter.h),
// or, in a terminal too small for it, a message in its place while the program goes on.

#include <string>

#include "platform/core/machine.h"
#include "platform/fronts/screen_painter.h"
#include "platform/fronts/terminal_caps.h"
#include "platform/fronts/terminal_charset.h"

namespace platform::terminal {

class TerminalView {
 public:
  // Paints for `caps` in `charset` from now on.
  void Use(const TerminalCaps& caps, const TerminalCharset& charset);
  bool HasCaps() const { return haveCaps_; }
  const TerminalCaps& Caps() const { return painter_.Caps(); }
  // The terminal's size now; a new start (no message up).
  void Start();
  // The alternate screen, cleared, and all cells to be painted.
  void Open();
  // The terminal shows `screen` already, as another program of the run left it; a terminal of
  // fewer than 25 rows does not tell which row that left out, so every cell is painted anew.
  void Assume(const internal::ScreenState& screen);
  // What changed of `screen` since the last paint; after a resize (`resized`) all of it, at the
  // terminal's new size. The message of a terminal too small stands while it is.
  void Show(internal::ScreenState& screen, bool resized);
  bool TooSmall() const { return tooSmall_; }
  int FirstRowShown() const { return painter_.FirstRowShown(); }
  // EndScreenBytes for the terminal as it is now.
  std::string EndScreen(const internal::ScreenState& screen);

 private:
  void ReadSize();
  void ShowTooSmall(int columns);
  void Clear();  // plain and cleared: nothing is known of what it shows

  ScreenPainter painter_;
  bool haveCaps_ = false;
  bool tooSmall_ = false;
  int rows_ = 0, columns_ = 0;  // the terminal's size
};

}  // namespace platform::terminal
