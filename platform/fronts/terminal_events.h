#pragma once
// What the user's terminal sends, made the PC's: its bytes decoded (terminal_input.h), keys into
// the front's queue of typed keys, xterm's mouse reports into the driver's movement (8 points a
// cell) and presses; while a menu waits, the terminal's pointer aims at its items instead
// (pointer_aim.h). And whether the terminal is asked for those reports.

#include <cstdint>
#include <deque>

#include "platform/fronts/key_queue.h"
#include "platform/fronts/pointer_aim.h"
#include "platform/fronts/terminal_input.h"

namespace platform::terminal {

// Also sent after a program that died with the reports on.
constexpr const char* kMouseReportsOff = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

class TerminalEvents {
 public:
  // Keys as the terminal's family and character set send them.
  void UseDecoder(const InputDecoder& decoder) { decoder_ = decoder; }
  // No pointer report seen yet: the next one only tells where the pointer is.
  void ForgetPointer() { lastColumn_ = lastRow_ = 0; }

  // Reads what the terminal has sent, without waiting, and hands it on: keys to `typed` (a
  // Ctrl-C that the program's check takes ends it as Ctrl-Break, the keys typed before it gone,
  // as from a PC's buffer), the pointer to the mouse driver while it is on the PC's screen
  // (`onScreen`: not behind the message of a terminal too small; `firstRowShown`: the PC's row
  // on the terminal's top row). True when the PC's mouse moved or a button went down or up.
  bool Read(std::deque<TypedKey>& typed, bool onScreen, int firstRowShown);
  // Where a waiting menu's items stand (services.h); true when that moved or clicked the mouse.
  bool Offer(const PointerTargets& targets);
  // How long a lone ESC still waits to become the Esc key; -1: none waits.
  int64_t MsUntilTimeout(int64_t nowMs) const { return decoder_.MsUntilTimeout(nowMs); }

  // Asks the terminal for mouse reports, or for none; nothing is sent when it is so already.
  void Reports(bool on);
  // The terminal sends none now (a fresh start, or the reset after a program that died).
  void NoReports() { reports_ = false; }

 private:
  bool Dispatch(const InputEvent& event, std::deque<TypedKey>& typed, bool onScreen,
                int firstRowShown);
  bool MoveTo(int column, int row, bool onScreen, int firstRowShown);
  bool Step(const MouseStep& step);

  InputDecoder decoder_;
  PointerAim aim_;
  int lastColumn_ = 0, lastRow_ = 0;  // 0: no report yet
  bool reports_ = false;
};

}  // namespace platform::terminal
