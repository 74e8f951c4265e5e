#pragma once
// The launcher: runs a program on a machine, in the terminal or headless, and reads and sets a
// machine's clock; what `pc` and the tests use, never the programs. Headless: keys from a
// script, the screen kept as text, tones recorded, the PC clock virtual (waits are instant, every
// clock read and input poll moves it by 1 ms).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace platform {

// The exit statuses of a run that are not the program's own exit code, as a shell gives them.
enum RunExit : int {
  kExitUsage = 2,           // bad options: machine, mounts, key script, clock, directory
  kExitBusy = 75,           // another run uses the machine (EX_TEMPFAIL: try again later)
  kExitScriptUsedUp = 124,  // headless: the key script was used up while the program waited for input
  kExitCannotRun = 126,     // the program exists but could not be started
  kExitMissing = 127,       // no such program
  kExitCtrlBreak = 130,     // ended by Ctrl-Break, as a shell reports an interrupted command
};

// A key script longer than this is refused (a script is typed keys, not data).
constexpr size_t kMaxKeyScriptBytes = 1 << 20;

struct RunOptions {
  std::string machineDir;                              // host directory of the machine
  std::vector<std::pair<char, std::string>> mounts;    // drive letter, host directory
  bool headless = true;
  std::string keys;             // key script (see ParseKeyScript); UTF-8
  std::string clock;            // "YYYY-MM-DD HH:MM:SS[.hh]", empty: the machine's clock
  std::string screenFile;       // written at the end of the run when not empty
  std::string toneFile;         // tone record written at the end of the run when not empty
  bool noMouse = false;
  std::string currentDir = "C:\\";  // DOS directory the run starts in
  uint16_t videoMode = 3;           // video mode in effect when the program starts
  std::string program;              // DOS path of the program, e.g. "C:\\TAKTWERK\\TAKTWERK.EXE"
  std::vector<std::string> args;    // its parameters
  int busyWaitMs = 1000;            // how long to wait for another run on the machine to end
};

// One recorded speaker event: ToneOn(hz) has hz > 0, ToneOff has hz == 0, a wait has ms > 0.
struct ToneEvent {
  uint16_t hz = 0;
  uint32_t ms = 0;
  bool operator==(const ToneEvent& other) const { return hz == other.hz && ms == other.ms; }
};
// The tone record as a run's tone file holds it: "on HZ", "off" or "wait MS", one line each.
std::string ToneRecordText(const std::vector<ToneEvent>& tones);

struct RunResult {
  int exitCode = 0;        // the program's, or a RunExit
  std::string screen;      // ScreenText() at the end
  std::vector<ToneEvent> tones;
  std::string error;       // a launcher error (bad key script, missing program); exitCode then a RunExit
};

// Runs `programMain` in this process on the machine of `options` (as if `options.program` had
// been started) and returns what happened. The screen model and the keyboard buffer stay as the
// run left them, so tests can look at ScreenCell() and KeyPressed() afterwards.
RunResult RunInProcess(const RunOptions& options, ProgramMain programMain);

// Runs the host executable of `options.program` as a process on the machine (what `pc run` does).
RunResult RunProgramFile(const RunOptions& options);

// The PC clock of a machine, outside any run (what `pc clock` prints and sets). Reading works
// while a run uses the machine; setting waits up to `busyWaitMs` for it to end.
bool ReadMachineClock(const std::string& machineDir, Date& date, Time& time);
bool SetMachineClock(const std::string& machineDir, const Date& date, const Time& time);
// 0 when set; kExitBusy (with `error` naming the machine) or 1 (with `error`) when not.
int ChangeMachineClock(const std::string& machineDir, const Date& date, const Time& time,
                       int busyWaitMs, std::string& error);
// The refusal of a changing command on a machine that another run uses.
std::string BusyMessage(const std::string& machineDir);
// Parses "YYYY-MM-DD HH:MM:SS[.hh]"; false when the text is not of that form or not a valid time.
bool ParseClockText(const std::string& text, Date& date, Time& time);
std::string FormatClockText(const Date& date, const Time& time);  // "YYYY-MM-DD HH:MM:SS.hh"

// A drive's capacity limit for tests (a full disk): free bytes are the limit minus what the
// drive's folder holds, and writes beyond it come out short. 0 removes the limit.
void SetDriveCapacity(const std::string& machineDir, char drive, uint64_t bytes);

}  // namespace platform
