#include "platform/fronts/pointer_aim.h"

namespace platform::terminal {

MouseStep PointerAim::Offer(const PointerTargets& targets) {
  if (targets.count == 0) {
    *this = PointerAim();
    targets_.wheelMoves = targets.wheelMoves;
    return {};
  }
  // A step that did not move the bar (a menu that counts no movement that way) is not repeated.
  if (stepped_ && targets.chosen == targets_.chosen) {
    goal_ = 0;
    clickAtGoal_ = false;
  }
  targets_ = targets;
  stepped_ = false;
  return Next();
}

MouseStep PointerAim::MovedTo(int column, int row) {
  if (!Aiming()) return {};
  const int item = ItemAt(column, row);
  // Moved off a clicked item, the pointer still takes the bar to it first; moved off the items,
  // it leaves the bar where it is.
  if (!clickAtGoal_) goal_ = item;
  return Next();
}

MouseStep PointerAim::Pressed(int column, int row) {
  if (!Aiming()) return {};
  const int item = ItemAt(column, row);
  if (item == 0) return {};
  goal_ = item;
  clickAtGoal_ = true;
  return Next();
}

uint8_t PointerAim::WheelScan(bool up) const {
  if (!targets_.wheelMoves) return 0;
  if (targets_.count > 0 && targets_.horizontal) return up ? kScanLeft : kScanRight;
  return up ? kScanUp : kScanDown;
}

// One step a wait, and the click only in a wait without a step: the menu reads the movement
// before the click, so a click with a step would choose the item the step leads to.
MouseStep PointerAim::Next() {
  if (goal_ == 0 || stepped_) return {};
  MouseStep step;
  if (goal_ == targets_.chosen) {
    step.click = clickAtGoal_;
    goal_ = 0;
    clickAtGoal_ = false;
    return step;
  }
  const int toward = goal_ > targets_.chosen ? 1 : -1;
  if (targets_.horizontal) {
    step.dx = toward * kStepX;
  } else {
    step.dy = toward * kStepY;
  }
  stepped_ = true;
  return step;
}

int PointerAim::ItemAt(int column, int row) const {
  for (int i = 0; i < targets_.count && i < PointerTargets::kMaxItems; ++i) {
    const PointerItem& item = targets_.items[i];
    if (row == item.row && column >= item.left && column <= item.right) return i + 1;
  }
  return 0;
}

}  // namespace platform::terminal
