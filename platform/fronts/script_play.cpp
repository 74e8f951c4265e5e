// What both fronts do with a key script's clicks, mouse moves and <Until> waits.
#include "platform/fronts/script_play.h"

#include <algorithm>

#include "platform/bios/mouse.h"
#include "platform/core/civil_calendar.h"
#include "platform/core/front.h"
#include "platform/dos/clock.h"
#include "platform/wall_clock.h"

namespace platform::internal {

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
  const int64_t first = std::min(waitMs, waitMs - stepMs),
                second = std::max(waitMs, waitMs - stepMs);
  if (first >= 0 && TrueTimeAt(clocks, host, nowMs + first) >= targetMs) return first;
  return second;
}

}  // namespace platform::internal
