#pragma once
// Inside the platform: the PC clock as the running program's DOS reads and sets it, on the
// front's time (the host's on the terminal, headless the run's virtual instant).

#include <cstdint>

#include "platform/core/machine_clocks.h"

namespace platform::internal {

// The PC clock in ms since 1970-01-01 read as a wall clock (no time zone), on the front's time.
int64_t ClockNowMs();
void SetClockNowMs(int64_t ms);  // persisted in the machine at once
int64_t RunNowUtcMs();           // the host instant the run's clocks are read at: the front's
MachineClocks& RunClocks();      // the clocks the run reads and sets
// Where a run's time begins: the host's instant now, or the virtual one the clocks stand at.
int64_t RunStartUtcMs();

}  // namespace platform::internal
