// `pc clock`: the PC clock, the true time and what makes them part (deviation, drift, start-up
// loss). The host's clock is never touched.

#include <cstdio>
#include <string>
#include <vector>

#include "pc/commands.h"
#include "platform/launcher.h"

namespace pc {

namespace {

int CannotUse(const MachineOptions& machine, const std::string& error, int status) {
  if (error.empty()) {
    std::fprintf(stderr, "pc: cannot use the machine in %s\n", machine.machineDir.c_str());
  } else {
    std::fprintf(stderr, "pc: %s\n", error.c_str());
  }
  return status;
}

// Seconds with up to three decimals, as given: "-14.4", "1.2", "0".
std::string PlainSeconds(int64_t ms) {
  std::string text = ms < 0 ? "-" : "";
  const int64_t magnitude = ms < 0 ? -ms : ms;
  text += std::to_string(magnitude / 1000);
  std::string fraction = std::to_string(1000 + magnitude % 1000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

int Show(const MachineOptions& machine, const std::string& what) {
  platform::ClockReading reading;
  std::string error;
  if (const int status = platform::LookAtMachineClocks(machine.machineDir, reading, error))
    return CannotUse(machine, error, status);
  const std::string pcText = platform::FormatClockText(reading.pcDate, reading.pcTime);
  const std::string trueText = platform::FormatClockText(reading.trueDate, reading.trueTime);
  if (what.empty()) {
    std::printf("%s\n", pcText.c_str());
  } else if (what == "true") {
    std::printf("%s\n", trueText.c_str());
  } else if (what == "deviation") {
    std::printf("%s\n", platform::FormatSecondsText(reading.deviationMs).c_str());
  } else {
    std::printf("PC clock:      %s\n", pcText.c_str());
    std::printf("True time:     %s\n", trueText.c_str());
    std::printf("Deviation:     %s s (PC clock minus true time)\n",
                platform::FormatSecondsText(reading.deviationMs).c_str());
    std::printf("Drift:         %s s a day (positive: the PC clock gains)\n",
                PlainSeconds(reading.driftMsPerDay).c_str());
    std::printf("Start-up loss: %s s at each start\n", PlainSeconds(reading.lossMs).c_str());
  }
  return 0;
}

int Set(const MachineOptions& machine, const std::vector<std::string>& args) {
  if (args.size() != 2)
    return UsageError("clock set needs one text \"YYYY-MM-DD HH:MM:SS[.hh]\" (quote it)");
  platform::Date date;
  platform::Time time;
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

// `pc clock drift S` and `pc clock loss S`.
int SetRate(const MachineOptions& machine, const std::vector<std::string>& args) {
  const bool drift = args[0] == "drift";
  const char* shape = drift ? "clock drift needs seconds a day, e.g. -14.4 (0 turns it off)"
                            : "clock loss needs seconds per start, e.g. 1.2 (0 turns it off)";
  int64_t ms = 0;
  if (args.size() != 2 || !platform::ParseSecondsText(args[1], ms)) return UsageError(shape);
  if (drift ? (ms <= -86400000 || ms >= 86400000) : (ms < -86400000 || ms > 86400000)) {
    return UsageError(drift ? "a drift must be less than 86400 s a day either way"
                            : "a start-up loss is at most 86400 s either way");
  }
  std::string error;
  const int wait = platform::RunOptions().busyWaitMs;
  const int status = drift ? platform::ChangeMachineDrift(machine.machineDir, ms, wait, error)
                           : platform::ChangeMachineLoss(machine.machineDir, ms, wait, error);
  if (status != 0) std::fprintf(stderr, "pc: %s\n", error.c_str());
  return status;
}

}  // namespace

int ClockCommand(const MachineOptions& machine, const std::vector<std::string>& args) {
  if (args.empty()) return Show(machine, "");
  const std::string& word = args[0];
  if (word == "true" || word == "deviation" || word == "status") {
    if (args.size() != 1) return UsageError("clock " + word + " takes no more words");
    return Show(machine, word);
  }
  if (word == "set") return Set(machine, args);
  if (word == "drift" || word == "loss") return SetRate(machine, args);
  return UsageError(
      "clock takes: true, deviation, status, set \"YYYY-MM-DD HH:MM:SS[.hh]\", drift S, loss S");
}

}  // namespace pc
