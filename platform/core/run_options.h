#pragma once
// A run of a program on a machine as the launcher starts it and the platform lives it: its
// options, which the machine keeps for the run and hands to child programs, the result the
// fronts fill in, and the exit statuses that are not a program's own. launcher.h brings these
// to the launcher's users.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The exit statuses of a run that are not the program's own exit code, as a shell gives them.
enum RunExit : int {
  kExitUsage = 2,  // bad options: machine, mounts, key script, clock, directory
  kExitBusy = 75,  // another run uses the machine (EX_TEMPFAIL: try again later)
  kExitScriptUsedUp =
      124,               // headless: the key script was used up while the program waited for input
  kExitCannotRun = 126,  // the program exists but could not be started
  kExitMissing = 127,    // no such program
  kExitCtrlBreak = 130,  // ended by Ctrl-Break, as a shell reports an interrupted command
};

struct RunOptions {
  std::string machineDir;                            // host directory of the machine
  std::vector<std::pair<char, std::string>> mounts;  // drive letter, host directory
  // Drive A: when no mount and no A/ folder of the machine is (the installed pc's own disk);
  // the run mounts it, so child programs get it with the mounts.
  std::string diskA;
  bool headless = true;
  std::string keys;        // key script (see ParseKeyScript), UTF-8; on the terminal front
                           // it is played into the run in real time beside the typed keys
  std::string clock;       // "YYYY-MM-DD HH:MM:SS[.hh]", empty: the machine's clock
  std::string screenFile;  // written at the end of the run when not empty
  std::string toneFile;    // tone record written at the end of the run when not empty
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

struct RunResult {
  int exitCode = 0;    // the program's, or a RunExit
  std::string screen;  // ScreenText() at the end
  std::vector<ToneEvent> tones;
  std::string error;  // a launcher error (bad key script, missing program); exitCode then a RunExit
  // A change of the machine's state by the run (the PC clock set) could not be written: `error`
  // says which; an exit code of 0 became 1.
  bool stateLost = false;
};

}  // namespace platform
