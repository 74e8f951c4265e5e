#pragma once
// The PC clock under dosrun, kept as the headless front of the emulated PC keeps it: it starts
// at dosrun's --clock (or where DOSBox's clock stands) and moves on only by 1 ms at each clock
// read, key poll and mouse query, and by the program's waits. So a run takes the same times on
// both platforms, whatever the host's speed. TWRUN.EXE's hooks answer DOS's date and time
// services (int 21h, 2Ah to 2Dh) and the BIOS wait (int 15h, 86h) from it.

#include <cstdint>

namespace dosrun {

void StartClock(int64_t wallClockMs);  // ms since 1970-01-01 00:00 of the PC clock, no zone
void PassMs(uint32_t ms);

}  // namespace dosrun

// The hooks' C++ halves, with the caller's registers in HookRegs.
extern "C" void ClockService();  // int 21h, AH 2Ah to 2Dh
extern "C" void WaitService();   // int 15h, AH 86h: CX:DX microseconds
