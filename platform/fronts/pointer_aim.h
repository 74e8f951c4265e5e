#pragma once
// A pointer that the user sees, in a menu that moves its bar by relative movement: the terminal
// shows its own pointer, while the PC's menus move one item for each movement of the mouse out
// of their box (the DOS pointer is hidden). While a menu offers where its items are, the
// terminal's pointer is aimed: on an item it becomes the movement that brings the bar there,
// a step at each of the menu's waits, and a click on an item the click once the bar is on it.
// Pure: pointer events and the menu's offers in, what to do to the PC's mouse out.

#include <cstdint>

#include "platform/services.h"

namespace platform::terminal {

struct MouseStep {
  int dx = 0, dy = 0;  // move the mouse by these points
  bool click = false;  // then the left button pressed and released
  bool operator==(const MouseStep& o) const { return dx == o.dx && dy == o.dy && click == o.click; }
};

class PointerAim {
 public:
  // One move farther than a menu's box reaches (50 points sideways, 15 up or down from where
  // each wait puts the mouse) is one step of its bar.
  static constexpr int kStepX = 64, kStepY = 24;

  // A menu's wait offers its items (an empty offer: no menu waits any more).
  MouseStep Offer(const PointerTargets& targets);
  // Whether pointer reports are aimed now rather than passed on as movement.
  bool Aiming() const { return targets_.count > 0; }
  // The pointer moved onto the cell (the PC's screen, 1-based) or pressed its left button
  // there; a press beside the items chooses nothing.
  MouseStep MovedTo(int column, int row);
  MouseStep Pressed(int column, int row);
  // The extended key that the wheel gives here; 0: none.
  uint8_t WheelScan(bool up) const;

 private:
  MouseStep Next();
  int ItemAt(int column, int row) const;  // 1-based; 0: none

  PointerTargets targets_;
  int goal_ = 0;              // the item the bar is to reach; 0: none
  bool clickAtGoal_ = false;  // and be clicked there
  bool stepped_ = false;      // a step was made in this wait
};

}  // namespace platform::terminal
