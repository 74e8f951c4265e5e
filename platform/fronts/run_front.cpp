// The front of the run: kept for the devices and made for a run or a handoff (core/front.h
// declares these for the rooms below).
#include "platform/core/front.h"

#include <vector>

#include "platform/dos/clock.h"
#include "platform/fronts/headless_front.h"
#include "platform/fronts/key_script.h"
#include "platform/fronts/screen_terminal.h"
#include "platform/fronts/terminal_front.h"
#include "platform/wall_clock.h"

namespace platform::internal {
namespace {

// The process's, beside the machine: it stands for the host's side, the terminal (whose modes
// and signal handlers are the process's) or the script in its place, and shows whichever
// machine is in. A run puts in its own; a child takes it over through the handoff.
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
    if (RunClocks().virtualUtcMs != 0) {
      carry.virtualStartUtcMs = RunStartUtcMs();
      carry.virtualStartMonotonicMs = CurrentWallClock().MonotonicMs();
    }
    return std::make_unique<terminal::TerminalFront>(std::move(carry));
  }
  HeadlessState state;
  state.script.assign(items.begin(), items.end());
  state.nowMs = RunStartUtcMs();  // the run's time starts where the machine's clocks stand
  return std::make_unique<HeadlessFront>(std::move(state));
}

std::unique_ptr<Front> NewFront(bool headless) {
  if (headless) return std::make_unique<HeadlessFront>();
  return std::make_unique<terminal::TerminalFront>();
}

std::string TerminalProblem(int columns) { return terminal::StartTerminalProblem(columns); }

}  // namespace platform::internal
