#pragma once
// The launcher: runs a program on a machine, in the terminal or headless, and reads and sets a
// machine's clock; what `pc` and the tests use, never the programs. Headless: keys from a
// script, the screen kept as text, tones recorded, the PC clock virtual (waits are instant, every
// clock read and input poll moves it by 1 ms).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/run_options.h"
#include "platform/services.h"

namespace platform {

// A key script longer than this is refused (a script is typed keys, not data).
constexpr size_t kMaxKeyScriptBytes = 1 << 20;

// The tone record as a run's tone file holds it: "on HZ", "off" or "wait MS", one line each.
std::string ToneRecordText(const std::vector<ToneEvent>& tones);

// Runs `programMain` in this process on the machine of `options` (as if `options.program` had
// been started) and returns what happened. The screen model and the keyboard buffer stay as the
// run left them, so tests can look at ScreenCell() and KeyPressed() afterwards.
RunResult RunInProcess(const RunOptions& options, ProgramMain programMain);

// Runs the host executable of `options.program` as a process on the machine (what `pc run` does).
// A batch file (.BAT) runs through COMMAND.COM /C with its arguments, and its exit code is the
// ERRORLEVEL it leaves (kExitCannotRun when no COMMAND.COM is found; see FindCommandInterpreter).
RunResult RunProgramFile(const RunOptions& options);

// Runs the host executable `hostFile` as the machine's program `options.program`, which need not
// be a file of the machine (the command interpreter of a machine start).
RunResult RunHostProgram(const RunOptions& options, const std::string& hostFile);

// One start of the machine (`pc boot`): `afterMs` pass with the machine off (the true time moves
// on by them, the PC clock by them and its drift), the PC clock loses the start-up loss, a new
// machine gets its start-up files, then the command interpreter runs C:\AUTOEXEC.BAT and the
// prompt until EXIT (without the prompt with `noPrompt`). A key script used up at the prompt
// ends the start with 0, in a program with 124.
struct BootOptions {
  RunOptions run;  // machine, mounts, front, key script, screen and tone files, mouse
  int64_t afterMs = 0;
  bool noPrompt = false;
  std::string interpreterFile;  // host file of COMMAND.COM
};
RunResult BootMachine(const BootOptions& options);
// Where the launcher's COMMAND.COM lies: beside it in shell/ (the build) or in
// ../lib/taktwerk/ (an installed prefix); empty when neither holds one.
std::string FindCommandInterpreter();
// The distribution disk of an installed launcher, ../lib/taktwerk/dist/; empty in the build
// (whose disk is mounted by hand) and where there is none. See RunOptions::diskA.
std::string FindDistributionDisk();

// The PC clock of a machine, outside any run (what `pc clock` prints and sets). Reading works
// while a run uses the machine; a change waits up to `busyWaitMs` for it to end.
bool ReadMachineClock(const std::string& machineDir, Date& date, Time& time);
bool SetMachineClock(const std::string& machineDir, const Date& date, const Time& time);
// 0 when set; when not (with `error`): kExitBusy, naming the machine; kExitUsage when the
// machine cannot be used (its directory cannot be written, say); 1 for a value out of range,
// a state that cannot be written, or a host clock outside what a PC clock shows.
int ChangeMachineClock(const std::string& machineDir, const Date& date, const Time& time,
                       int busyWaitMs, std::string& error);
// The refusal of a changing command on a machine that another run uses.
std::string BusyMessage(const std::string& machineDir);

// All of a machine's clocks at one instant (what `pc clock true`, `deviation`, `status` show).
struct ClockReading {
  Date pcDate, trueDate;
  Time pcTime, trueTime;
  int64_t deviationMs = 0;    // PC clock minus true time; positive: the PC clock is ahead
  int64_t driftMsPerDay = 0;  // per day of true time; positive: the PC clock gains
  // The drift's yearly swing A: the drift is S + A·cos(2π(d − 196)/365.25) a day, d the day of
  // the year of the true time; and that rate at the true time now.
  int64_t swingMsPerDay = 0;
  double driftNowMsPerDay = 0;
  int64_t lossMs = 0;        // lost by the PC clock at each start of the machine
  int64_t lossSpreadMs = 0;  // each start loses lossMs ± up to this, drawn evenly
  int64_t lossSeed = 0;      // the draws' generator: its seed and the values it has given
  int64_t lossDraws = 0;
  bool virtualTrueTime = false;  // the true time moves only by the machine's runs and time off
};
// False when the machine cannot be used (say, its state file is a FIFO).
bool ReadMachineClocks(const std::string& machineDir, ClockReading& reading);
// The same as `pc clock` and its kin read them: 0 when read; 1 when the host's clock lies
// outside what a PC clock shows, kExitUsage when the machine cannot be used (`error` says why).
int LookAtMachineClocks(const std::string& machineDir, ClockReading& reading, std::string& error);
// False when the machine cannot be used or the value is out of range (a drift must leave the
// PC clock running forwards: |drift| + |swing| < 86400 s a day; |loss| + spread <= 86400 s).
// Without a swing or spread given, there is none.
bool SetMachineDrift(const std::string& machineDir, int64_t driftMsPerDay,
                     int64_t swingMsPerDay = 0);
bool SetMachineLoss(const std::string& machineDir, int64_t lossMs, int64_t spreadMs = 0);
// The seed of ChangeMachineLoss that keeps the generator's seed and position.
constexpr int64_t kKeepLossSeed = -1;
// The same as `pc clock drift`/`loss` do it, with the statuses of ChangeMachineClock. A seed
// (>= 0) starts the loss generator anew from it.
int ChangeMachineDrift(const std::string& machineDir, int64_t driftMsPerDay, int64_t swingMsPerDay,
                       int busyWaitMs, std::string& error);
int ChangeMachineLoss(const std::string& machineDir, int64_t lossMs, int64_t spreadMs, int64_t seed,
                      int busyWaitMs, std::string& error);
// `pc clock true --virtual [TIME]` and `--host`: a virtual true time, which only the machine's
// runs and time off move on (at TIME, with `moveTo`, the deviation kept), or the host's again;
// the statuses of ChangeMachineClock.
struct TrueTimeChange {
  bool virtualTime = false;
  bool moveTo = false;
  Date date;
  Time time;
};
int ChangeTrueTime(const std::string& machineDir, const TrueTimeChange& change, int busyWaitMs,
                   std::string& error);

// A decimal number of seconds ("-14.4", "1.2", "+0.005") as whole ms; false for anything else,
// more than three decimals, or more than a million seconds.
bool ParseSecondsText(const std::string& text, int64_t& ms);
// Seconds, signed, two decimals, rounded half away from zero: "+12.34", "-0.50", "+0.00".
std::string FormatSecondsText(int64_t ms);
// A span as `pc boot --after` takes it: whole numbers with units d, h, m, s, largest first, each
// at most once ("90m", "8h", "3d", "1d12h"); at most 36600 days. False for anything else.
bool ParseDurationText(const std::string& text, int64_t& ms);
// Parses "YYYY-MM-DD HH:MM:SS[.hh]"; false when the text is not of that form or not a valid time.
bool ParseClockText(const std::string& text, Date& date, Time& time);
// The same as a wall-clock value (ms since 1970-01-01 00:00, no time zone): where a run's
// --clock starts the PC clock.
bool ParseClockText(const std::string& text, int64_t& wallClockMs);
std::string FormatClockText(const Date& date, const Time& time);  // "YYYY-MM-DD HH:MM:SS.hh"

// A drive's capacity limit for tests (a full disk): free bytes are the limit minus what the
// drive's folder holds, and writes beyond it come out short. 0 removes the limit.
void SetDriveCapacity(const std::string& machineDir, char drive, uint64_t bytes);

}  // namespace platform
