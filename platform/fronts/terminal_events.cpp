#include "platform/fronts/terminal_events.h"

#include <string>

#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/fronts/terminal_device.h"
#include "platform/wall_clock.h"

namespace platform::terminal {
namespace {

constexpr const char* kMouseReportsOn = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";

int64_t MonotonicMs() { return CurrentWallClock().MonotonicMs(); }

}  // namespace

bool TerminalEvents::Read(std::deque<TypedKey>& typed, bool onScreen, int firstRowShown) {
  for (std::string bytes; ReadWaiting(bytes);) decoder_.Feed(bytes, MonotonicMs());
  decoder_.Tick(MonotonicMs());
  bool mouse = false;
  InputEvent event;
  while (decoder_.Next(event)) {
    if (Dispatch(event, typed, onScreen, firstRowShown)) mouse = true;
  }
  return mouse;
}

bool TerminalEvents::Dispatch(const InputEvent& event, std::deque<TypedKey>& typed, bool onScreen,
                              int firstRowShown) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::kKey:
      if (internal::CtrlBreakEnds(event.character)) {
        typed.clear();  // typed before it: a PC would have them in the buffer it empties
        internal::EndByCtrlBreak();
      }
      // Also while the terminal is too small: typed blind, EXIT still switches the PC off.
      typed.push_back(TypedKey{event.character, event.scan, MonotonicMs()});
      return false;
    case Kind::kMouseMove: return MoveTo(event.column, event.row, onScreen, firstRowShown);
    case Kind::kMousePress:
    case Kind::kMouseRelease: {
      if (!onScreen) return false;  // the pointer is on no cell of the PC's screen
      bool mouse = MoveTo(event.column, event.row, onScreen, firstRowShown);
      const int row = event.row + firstRowShown;
      if (aim_.Aiming() && event.button == 0) {
        if (event.kind == Kind::kMousePress && Step(aim_.Pressed(event.column, row))) mouse = true;
        return mouse;
      }
      internal::PressMouseButton(static_cast<uint16_t>(event.button),
                                 event.kind == Kind::kMousePress);
      return true;
    }
    case Kind::kWheelUp:
    case Kind::kWheelDown:
      if (!onScreen) return false;
      if (const uint8_t scan = aim_.WheelScan(event.kind == Kind::kWheelUp); scan != 0)
        typed.push_back(TypedKey{0, scan, MonotonicMs()});
      return false;
  }
  return false;
}

// The terminal's pointer is on the cell: moved over a menu, it is aimed at the items; elsewhere
// its movement moves the mouse by 8 points a cell.
bool TerminalEvents::MoveTo(int column, int row, bool onScreen, int firstRowShown) {
  if (column == lastColumn_ && row == lastRow_) return false;
  bool mouse = false;
  // Behind the message of a terminal too small it is on no cell of the PC: nothing moves.
  if (onScreen && aim_.Aiming()) {
    mouse = Step(aim_.MovedTo(column, row + firstRowShown));
  } else if (onScreen && lastColumn_ > 0) {
    internal::MoveMouse((column - lastColumn_) * 8, (row - lastRow_) * 8);
    mouse = true;
  }
  lastColumn_ = column;
  lastRow_ = row;
  return mouse;
}

bool TerminalEvents::Step(const MouseStep& step) {
  if (step.dx != 0 || step.dy != 0) internal::MoveMouse(step.dx, step.dy);
  if (step.click) {
    internal::PressMouseButton(0, true);
    internal::PressMouseButton(0, false);
  }
  return step.dx != 0 || step.dy != 0 || step.click;
}

bool TerminalEvents::Offer(const PointerTargets& targets) { return Step(aim_.Offer(targets)); }

void TerminalEvents::Reports(bool on) {
  if (on == reports_) return;
  Send(on ? kMouseReportsOn : kMouseReportsOff);
  reports_ = on;
}

}  // namespace platform::terminal
