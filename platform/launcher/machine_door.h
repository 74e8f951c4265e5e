#pragma once
// How the launcher's commands come to a machine: the host's clock looked at first, then the
// machine taken for a change.

#include <string>

namespace platform::internal {

// Why no machine can live on the host's clock now (empty when it can): its local time lies
// outside the days that a PC clock shows, 1980-01-01 to 2107-12-31. A new machine would start
// there, and no state of it could be written. Every command looks before it touches a machine.
std::string HostClockProblem();

// Takes the machine in `dir` for a run or a change, waiting up to `waitMs` for another run to
// end: 0; kExitBusy (the message in `error` naming the machine) when it does not; kExitUsage
// when the machine directory cannot be written (read-only, say), which no waiting mends.
int TakeMachine(const std::string& dir, int waitMs, std::string& error);

}  // namespace platform::internal
