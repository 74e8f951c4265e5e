#pragma once
// The PC clock under dosrun, kept as the headless front of the emulated PC keeps it: it starts
// at dosrun's --clock (or where DOSBox's clock stands) and moves on only by 1 ms at each clock
// read, key poll and mouse query, and by the program's waits. So a run takes the same times on
// both platforms, whatever the host's speed. TWRUN.EXE's hooks answer DOS's date and time
// services (int 21h, 2Ah to 2Dh) and the BIOS wait (int 15h, 86h) from it.

#include <cstdint>

namespace dosrun {

// Wall clocks in ms since 1970-01-01 00:00, no zone: the PC clock's start, and the true time's.
void StartClock(int64_t pcClockMs, int64_t trueTimeMs);
void PassMs(uint32_t ms);
int64_t
TrueTimeMs();  // the true time's start moved on by the ms passed; setting the clock leaves it

}  // namespace dosrun

// The hooks' C++ halves, with the caller's registers in HookRegs.
extern "C" void ClockService();  // int 21h, AH 2Ah to 2Dh
extern "C" void WaitService();   // int 15h, AH 86h: CX:DX microseconds
