// `pc clock`: the PC clock, the true time and what makes them part (deviation, drift with its
// yearly swing, start-up loss with its spread). The host's clock is never touched.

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

int Failed(int status, const std::string& error) {
  if (status != 0) std::fprintf(stderr, "pc: %s\n", error.c_str());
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

void ShowStatus(const platform::ClockReading& reading, const std::string& pcText,
                const std::string& trueText) {
  std::printf("PC clock:      %s\n", pcText.c_str());
  std::printf("True time:     %s (%s)\n", trueText.c_str(),
              reading.virtualTrueTime ? "virtual: moves only by the PC's runs and its time off"
                                      : "the host's local time and the time the PC was off");
  std::printf("Deviation:     %s s (PC clock minus true time)\n",
              platform::FormatSecondsText(reading.deviationMs).c_str());
  std::printf("Drift:         %s s a day (positive: the PC clock gains)\n",
              PlainSeconds(reading.driftMsPerDay).c_str());
  if (reading.swingMsPerDay == 0) {
    std::printf("Yearly swing:  0 (the same drift all year)\n");
  } else {
    std::printf(
        "Yearly swing:  %s s a day: %s + %s cos(2 pi (d - 196) / 365.25) s a day, d the\n"
        "               day of the year; now %.2f s a day\n",
        PlainSeconds(reading.swingMsPerDay).c_str(), PlainSeconds(reading.driftMsPerDay).c_str(),
        PlainSeconds(reading.swingMsPerDay).c_str(), reading.driftNowMsPerDay / 1000);
  }
  std::printf("Start-up loss: %s s at each start\n", PlainSeconds(reading.lossMs).c_str());
  if (reading.lossSpreadMs == 0) {
    std::printf("Loss spread:   0 (each start loses the same)\n");
  } else {
    std::printf(
        "Loss spread:   %s s: each start loses %s to %s s, drawn evenly (seed %lld, "
        "%lld drawn)\n",
        PlainSeconds(reading.lossSpreadMs).c_str(),
        PlainSeconds(reading.lossMs - reading.lossSpreadMs).c_str(),
        PlainSeconds(reading.lossMs + reading.lossSpreadMs).c_str(),
        static_cast<long long>(reading.lossSeed), static_cast<long long>(reading.lossDraws));
  }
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
    ShowStatus(reading, pcText, trueText);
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
  return Failed(platform::ChangeMachineClock(machine.machineDir, date, time,
                                             platform::RunOptions().busyWaitMs, error),
                error);
}

// `pc clock true`, `--virtual ["YYYY-MM-DD HH:MM:SS[.hh]"]` and `--host`.
int TrueTime(const MachineOptions& machine, const std::vector<std::string>& args) {
  if (args.size() == 1) return Show(machine, "true");
  platform::TrueTimeChange change;
  const std::string& how = args[1];
  const char* shape = "clock true takes --virtual [\"YYYY-MM-DD HH:MM:SS[.hh]\"] or --host";
  if ((how != "--virtual" && how != "--host") || args.size() > 3 ||
      (how == "--host" && args.size() == 3)) {
    return UsageError(shape);
  }
  change.virtualTime = how == "--virtual";
  if (args.size() == 3) {
    change.moveTo = true;
    if (!platform::ParseClockText(args[2], change.date, change.time)) {
      return UsageError("not a valid true time: \"" + args[2] +
                        "\" (YYYY-MM-DD HH:MM:SS[.hh], 1980-01-01 to 2099-12-31)");
    }
  }
  std::string error;
  return Failed(platform::ChangeTrueTime(machine.machineDir, change,
                                         platform::RunOptions().busyWaitMs, error),
                error);
}

// A number of seconds after `option` at args[i] (i then at its value), once; false with the usage
// error in `status` when it is there but not right.
bool SecondsOption(const std::vector<std::string>& args, size_t& i, const char* option, bool& seen,
                   int64_t& ms, int& status) {
  std::string value;
  bool missing = false;
  if (!OptionValue(args, i, option, value, missing)) return false;
  if (seen || missing || !platform::ParseSecondsText(value, ms)) {
    status = UsageError(std::string(option) + " needs seconds, once (e.g. " + option + " 5)");
  }
  seen = true;
  return true;
}

// `pc clock drift S [--yearly A]`.
int Drift(const MachineOptions& machine, const std::vector<std::string>& args) {
  const char* shape =
      "clock drift needs seconds a day, e.g. -14.4 (0 turns it off), and may "
      "take --yearly A (the swing over the year, seconds a day)";
  int64_t driftMs = 0, swingMs = 0;
  if (args.size() < 2 || !platform::ParseSecondsText(args[1], driftMs)) return UsageError(shape);
  bool swingSeen = false;
  int status = 0;
  for (size_t i = 2; i < args.size() && status == 0; ++i) {
    if (!SecondsOption(args, i, "--yearly", swingSeen, swingMs, status)) return UsageError(shape);
  }
  if (status != 0) return status;
  const auto magnitude = [](int64_t ms) { return ms < 0 ? -ms : ms; };
  if (magnitude(driftMs) + magnitude(swingMs) >= 86400000) {
    return UsageError(
        "a drift must stay below 86400 s a day either way, its yearly swing "
        "included (|S| + |A| < 86400)");
  }
  std::string error;
  return Failed(platform::ChangeMachineDrift(machine.machineDir, driftMs, swingMs,
                                             platform::RunOptions().busyWaitMs, error),
                error);
}

// A seed: a whole number from 0 to 18 digits.
bool ParseSeed(const std::string& text, int64_t& seed) {
  if (text.empty() || text.size() > 18) return false;
  seed = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    seed = seed * 10 + (c - '0');
  }
  return true;
}

// `pc clock loss L [--spread D] [--seed N]`.
int Loss(const MachineOptions& machine, const std::vector<std::string>& args) {
  const char* shape =
      "clock loss needs seconds per start, e.g. 1.2 (0 turns it off), and may "
      "take --spread D (seconds either way) and --seed N";
  int64_t lossMs = 0, spreadMs = 0, seed = platform::kKeepLossSeed;
  if (args.size() < 2 || !platform::ParseSecondsText(args[1], lossMs)) return UsageError(shape);
  bool spreadSeen = false, seedSeen = false;
  int status = 0;
  for (size_t i = 2; i < args.size() && status == 0; ++i) {
    if (SecondsOption(args, i, "--spread", spreadSeen, spreadMs, status)) continue;
    std::string value;
    bool missing = false;
    if (!OptionValue(args, i, "--seed", value, missing)) return UsageError(shape);
    if (seedSeen || missing || !ParseSeed(value, seed))
      return UsageError("--seed needs a whole number of up to 18 digits, once");
    seedSeen = true;
  }
  if (status != 0) return status;
  const int64_t magnitude = lossMs < 0 ? -lossMs : lossMs;
  if (spreadMs < 0) return UsageError("a spread is seconds either way: 0 or more");
  if (magnitude + spreadMs > 86400000) {
    return UsageError(
        "a start-up loss is at most 86400 s either way, its spread included "
        "(|L| + D <= 86400)");
  }
  std::string error;
  return Failed(platform::ChangeMachineLoss(machine.machineDir, lossMs, spreadMs, seed,
                                            platform::RunOptions().busyWaitMs, error),
                error);
}

}  // namespace

int ClockCommand(const MachineOptions& machine, const std::vector<std::string>& args) {
  if (args.empty()) return Show(machine, "");
  const std::string& word = args[0];
  if (word == "true") return TrueTime(machine, args);
  if (word == "deviation" || word == "status") {
    if (args.size() != 1) return UsageError("clock " + word + " takes no more words");
    return Show(machine, word);
  }
  if (word == "set") return Set(machine, args);
  if (word == "drift") return Drift(machine, args);
  if (word == "loss") return Loss(machine, args);
  return UsageError(
      "clock takes: true [--virtual [TIME] | --host], deviation, status, set \"YYYY-MM-DD "
      "HH:MM:SS[.hh]\", drift S [--yearly A], loss L [--spread D] [--seed N]");
}

}  // namespace pc
