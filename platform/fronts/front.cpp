// The front of the run, and what the fronts hand to the devices.
#include "platform/fronts/front.h"

#include <algorithm>
#include <vector>

#include "platform/fronts/headless_front.h"
#include "platform/fronts/terminal_front.h"
#include "platform/machine/internal.h"
#include "platform/wall_clock.h"

namespace platform::internal {
namespace {

std::unique_ptr<Front>& Current() {
  static std::unique_ptr<Front> front = std::make_unique<HeadlessFront>();
  return front;
}

}  // namespace

Front& TheFront() { return *Current(); }

void UseFront(std::unique_ptr<Front> front) {
  if (front) Current() = std::move(front);
}

std::unique_ptr<Front> MakeFront(const RunOptions& options, std::string& error) {
  std::vector<ScriptItem> items;
  if (!ParseKeyScript(options.keys, items, error)) return nullptr;
  if (!options.headless) {
    terminal::TerminalCarry carry;
    carry.script.assign(items.begin(), items.end());
    return std::make_unique<terminal::TerminalFront>(std::move(carry));
  }
  HeadlessState state;
  state.script.assign(items.begin(), items.end());
  state.nowMs = CurrentWallClock().UtcMs();  // the virtual clock starts where the host's stands
  return std::make_unique<HeadlessFront>(std::move(state));
}

std::unique_ptr<Front> NewFront(bool headless) {
  if (headless) return std::make_unique<HeadlessFront>();
  return std::make_unique<terminal::TerminalFront>();
}

bool KeyWaiting() {
  const KeyboardState& keyboard = TheMachine().keyboard;
  return !keyboard.buffer.empty() || keyboard.pendingScan >= 0;
}

bool MouseEventFresh(uint16_t& unseenPolls) {
  if (!TheMachine().mouse.eventPending || unseenPolls >= kUnseenMousePolls) return false;
  ++unseenPolls;
  return true;
}

bool CtrlBreakEnds(uint8_t character) {
  constexpr uint8_t kCtrlC = 3;
  return character == kCtrlC && TheMachine().screen.ctrlBreakCheck;
}

void EndByCtrlBreak() {
  Machine& machine = TheMachine();
  machine.keyboard.buffer.clear();
  machine.run.endedHow = 1;
  Halt(0);
}

void PlayMouseItem(const ScriptItem& item) {
  if (item.kind == ScriptItem::Kind::kClick) {
    PressMouseButton(0, true);
    PressMouseButton(0, false);
  } else {
    MoveMouse(item.dx, item.dy);
  }
}

int64_t MsUntilTrueTime(uint32_t timeOfDayMs) {
  const MachineClocks& clocks = RunClocks();
  const WallClock& host = CurrentWallClock();
  const int64_t nowMs = TheFront().NowMs();
  const int64_t trueNowMs = TrueTimeAt(clocks, host, nowMs);
  const int64_t waitMs = MsUntilTimeOfDay(trueNowMs, timeOfDayMs);
  if (waitMs == 0) return 0;
  // A switch of the host's summer time on the way moves the true time by its step: forward,
  // the moment comes that much earlier (unless it falls in the hour skipped); back, later.
  const int64_t targetMs = trueNowMs + waitMs;
  const int64_t stepMs = TrueTimeAt(clocks, host, nowMs + waitMs) - targetMs;
  const int64_t first = std::min(waitMs, waitMs - stepMs), second = std::max(waitMs, waitMs - stepMs);
  if (first >= 0 && TrueTimeAt(clocks, host, nowMs + first) >= targetMs) return first;
  return second;
}

}  // namespace platform::internal
