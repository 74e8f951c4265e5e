// The headless front's input: the key script, fed one item per poll for a key.
//
// Items are taken only when a program looks for a key, never at a mouse query. So a press-count
// reset or a "place the mouse" before a wait loop cannot swallow a scripted click or move, and a
// FlushTypeAhead before a wait cannot swallow a scripted key: they all come after it.
#include "platform/dos/program_life.h"
#include "platform/fronts/front.h"
#include "platform/machine/internal.h"

namespace platform::internal {
namespace {

// A scripted move or click that the program never asks the mouse driver about (a loop that only
// reads keys) must not keep an exhausted run alive: after this many key polls it counts as seen.
constexpr int kUnseenEventPolls = 100;

void Feed(const ScriptItem& item) {
  switch (item.kind) {
    case ScriptItem::Kind::kKey:
      PushKey(item.code, ScanCodeOf(item.code));
      break;
    case ScriptItem::Kind::kExtendedKey:
      PushKey(0, item.code);
      break;
    case ScriptItem::Kind::kClick:
      PressMouseButton(0, true);
      PressMouseButton(0, false);
      TheMachine().mouse.unseenEventPolls = 0;
      break;
    case ScriptItem::Kind::kMouseMove:
      MoveMouse(item.dx, item.dy);
      TheMachine().mouse.unseenEventPolls = 0;
      break;
    case ScriptItem::Kind::kWait:
      AdvanceClockMs(item.ms);  // nothing becomes available at this poll
      break;
  }
}

}  // namespace

void PollHeadless(bool waitingForKey) {
  AdvanceClockMs(1);
  if (!waitingForKey) return;
  Machine& machine = TheMachine();
  if (!machine.keyboard.buffer.empty() || machine.keyboard.pendingScan >= 0) return;
  RunState& run = machine.run;
  if (run.script.empty()) {
    // After the run, tests look at the buffer: nobody waits any more.
    if (!ProgramRunning()) return;
    MouseState& mouse = machine.mouse;
    if (mouse.eventPending && ++mouse.unseenEventPolls <= kUnseenEventPolls) return;
    if (run.waitingAtPrompt) {
      run.scriptEndedAtPrompt = true;
      Halt(0);
    }
    run.scriptExhausted = true;
    Halt(kExitScriptUsedUp);
  }
  const ScriptItem item = run.script.front();
  run.script.pop_front();
  Feed(item);
}

}  // namespace platform::internal
