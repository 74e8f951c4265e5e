// The mouse driver's services 0, 2, 3, 4 and 5 on the 640 x 200 grid.
#include "platform/bios/mouse.h"

#include <algorithm>

#include "platform/core/front.h"
#include "platform/core/machine.h"
#include "platform/services.h"

namespace platform {
namespace {

constexpr int16_t kMaxX = 639, kMaxY = 199;

internal::MouseState& Mouse() { return internal::TheMachine().mouse; }

// A query sees every move and press that came in before it.
internal::MouseState& Query() {
  internal::TheFront().Poll(false);
  internal::MouseState& mouse = Mouse();
  mouse.eventPending = false;
  return mouse;
}

}  // namespace

int16_t MouseReset() {
  internal::MouseState& mouse = Mouse();
  if (!mouse.installed) return 0;
  mouse.x = 320;
  mouse.y = 100;
  mouse.buttons = 0;
  std::fill(std::begin(mouse.pressCount), std::end(mouse.pressCount), 0);
  return -1;
}

void MouseHide() {}  // the pointer is never drawn

void MouseGetPosition(int16_t& x, int16_t& y, uint16_t& buttons) {
  const internal::MouseState& mouse = Query();
  x = mouse.x;
  y = mouse.y;
  buttons = mouse.installed ? mouse.buttons : 0;
}

void MouseSetPosition(int16_t x, int16_t y) {
  internal::MouseState& mouse = Mouse();
  mouse.x = std::clamp<int16_t>(x, 0, kMaxX);
  mouse.y = std::clamp<int16_t>(y, 0, kMaxY);
}

uint16_t MousePressCount(uint16_t button) {
  internal::MouseState& mouse = Query();
  if (!mouse.installed || button > 2) return 0;
  const uint16_t count = mouse.pressCount[button];
  mouse.pressCount[button] = 0;
  return count;
}

void OfferPointerTargets(const PointerTargets& targets) {
  internal::TheFront().OfferPointerTargets(targets);
}

namespace internal {

void MoveMouse(int dx, int dy) {
  MouseState& mouse = Mouse();
  if (!mouse.installed) return;
  mouse.x = static_cast<int16_t>(std::clamp(mouse.x + dx, 0, static_cast<int>(kMaxX)));
  mouse.y = static_cast<int16_t>(std::clamp(mouse.y + dy, 0, static_cast<int>(kMaxY)));
  mouse.eventPending = true;
}

void PressMouseButton(uint16_t button, bool down) {
  MouseState& mouse = Mouse();
  if (!mouse.installed || button > 2) return;
  const uint16_t bit = static_cast<uint16_t>(1u << button);
  if (down) {
    if (mouse.pressCount[button] < 0xFFFF) ++mouse.pressCount[button];
    mouse.buttons |= bit;
  } else {
    mouse.buttons &= static_cast<uint16_t>(~bit);
  }
  mouse.eventPending = true;
}

bool MouseEventFresh(uint16_t& unseenPolls) {
  if (!TheMachine().mouse.eventPending || unseenPolls >= kUnseenMousePolls) return false;
  ++unseenPolls;
  return true;
}

}  // namespace internal
}  // namespace platform
