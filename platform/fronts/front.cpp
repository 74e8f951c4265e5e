// The front of the run, and what the fronts hand to the devices.
#include "platform/fronts/front.h"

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
  if (!options.headless) return std::make_unique<terminal::TerminalFront>();
  std::vector<ScriptItem> items;
  if (!ParseKeyScript(options.keys, items, error)) return nullptr;
  HeadlessState state;
  state.script.assign(items.begin(), items.end());
  state.nowMs = CurrentWallClock().UtcMs();  // the virtual clock starts where the host's stands
  return std::make_unique<HeadlessFront>(std::move(state));
}

std::unique_ptr<Front> NewFront(bool headless) {
  if (headless) return std::make_unique<HeadlessFront>();
  return std::make_unique<terminal::TerminalFront>();
}

uint8_t ScanCodeOf(uint8_t character) {
  switch (character) {
    case 27: return 1;
    case 8: return 14;
    case 9: return 15;
    case 13: return 28;
    case ' ': return 57;
    default: return 0;
  }
}

bool InputWaiting() {
  const Machine& machine = TheMachine();
  return !machine.keyboard.buffer.empty() || machine.keyboard.pendingScan >= 0 ||
         machine.mouse.eventPending;
}

}  // namespace platform::internal
