// `pc clock` shows the PC clock; `pc clock set "YYYY-MM-DD HH:MM:SS[.hh]"` sets it. The host's
// clock is never touched: the machine keeps an offset.

#include <cstdio>
#include <string>
#include <vector>

#include "pc/commands.h"
#include "platform/launcher.h"

namespace pc {

int ClockCommand(const MachineOptions& machine, const std::vector<std::string>& args) {
  platform::Date date;
  platform::Time time;
  if (args.empty()) {
    if (!platform::ReadMachineClock(machine.machineDir, date, time)) {
      std::fprintf(stderr, "pc: cannot use the machine in %s\n", machine.machineDir.c_str());
      return 1;
    }
    std::printf("%s\n", platform::FormatClockText(date, time).c_str());
    return 0;
  }
  if (args[0] != "set") return UsageError("clock takes no words but set \"YYYY-MM-DD HH:MM:SS[.hh]\"");
  if (args.size() != 2) return UsageError("clock set needs one text \"YYYY-MM-DD HH:MM:SS[.hh]\" (quote it)");
  if (!platform::ParseClockText(args[1], date, time)) {
    return UsageError("not a valid PC clock time: \"" + args[1] +
                      "\" (YYYY-MM-DD HH:MM:SS[.hh], 1980-01-01 to 2099-12-31)");
  }
  std::string error;
  const int status = platform::ChangeMachineClock(machine.machineDir, date, time,
                                                  platform::RunOptions().busyWaitMs, error);
  if (status != 0) std::fprintf(stderr, "pc: %s\n", error.c_str());
  return status;
}

}  // namespace pc
