// A start of the machine: time passes while it is off, the battery clock loses its start-up
// loss, and the command interpreter runs the start-up file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/dos/dos_path.h"
#include "platform/fronts/key_script.h"
#include "platform/machine/internal.h"
#include "platform/machine/machine_dir.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// The start-up files of a plain German DOS PC. The installer puts the corrector's call after
// the last line that is not a PATH or REM line: here at the end, after SET TEMP.
const char kAutoexecBat[] =
    "@ECHO OFF\r\n"
    "PROMPT $P$G\r\n"
    "PATH C:\\DOS\r\n"
    "SET TEMP=C:\\DOS\r\n";
const char kConfigSys[] =
    "FILES=30\r\n"
    "BUFFERS=20\r\n"
    "COUNTRY=049,437,C:\\DOS\\COUNTRY.SYS\r\n";

bool SameDosName(const std::string& a, const std::string& b) {
  return internal::DosUpperCase(a) == internal::DosUpperCase(b);
}

// Writes C:\NAME unless a file of that name (in any case) is there; stamped with the PC clock.
void EnsureStartupFile(const std::string& driveC, const std::string& name, const std::string& text,
                       int64_t pcClockMs) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(driveC, ec)) {
    if (SameDosName(entry.path().filename().string(), name)) return;
  }
  const std::string path = driveC + "/" + name;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return;
  }
  int64_t seconds = internal::FloorDiv(pcClockMs, 1000);
  seconds -= ((seconds % 2) + 2) % 2;  // the two-second steps of a DOS stamp
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(seconds);
  times[1].tv_nsec = 0;
  utimensat(AT_FDCWD, path.c_str(), times, 0);  // an unstamped file still starts the machine
}

RunResult Refused(int exitCode, const std::string& error) {
  RunResult result;
  result.exitCode = exitCode;
  result.error = error;
  return result;
}

}  // namespace

RunResult BootMachine(const BootOptions& options) {
  // Everything that can refuse the start is checked before time passes.
  std::vector<internal::ScriptItem> items;
  std::string error;
  if (options.run.keys.size() > kMaxKeyScriptBytes) return Refused(kExitUsage, "key script: longer than 1 MB");
  if (!internal::ParseKeyScript(options.run.keys, items, error)) return Refused(kExitUsage, "key script: " + error);
  if (options.interpreterFile.empty() || !fs::is_regular_file(options.interpreterFile)) {
    return Refused(kExitCannotRun, "no command interpreter COMMAND.COM to start the machine with");
  }
  if (!options.run.headless && (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))) {
    return Refused(1, "the terminal front needs a terminal (or use --headless)");
  }
  internal::ForgetMachineState();
  const std::string dir = internal::EnsureMachine(options.run.machineDir, error);
  if (dir.empty()) return Refused(kExitUsage, error);
  // Held from before the time off to the end of the run (which takes it on).
  const internal::MachineHeld held;
  if (!internal::LockMachine(dir, options.run.busyWaitMs)) return Refused(kExitBusy, BusyMessage(dir));

  internal::MachineState state = internal::LoadMachineState(dir);
  const int64_t now = CurrentWallClock().UtcMs();
  switch (internal::PassTimeOff(state.clocks, now, options.afterMs)) {
    case internal::TimeOff::kPassed:
      break;
    case internal::TimeOff::kPastPcClockEnd:
      return Refused(kExitUsage, "the PC cannot stay off that long: its clock would pass 2107-12-31, "
                                 "the last day a DOS file stamp can hold");
    case internal::TimeOff::kTooLong:
      return Refused(kExitUsage, "the PC cannot stay off that long: its time off would pass 200 years in all");
  }
  internal::StartUp(state.clocks, now);
  if (!internal::SaveMachineState(dir, state)) return Refused(kExitCannotRun, "cannot write the state of the machine in " + dir);
  internal::ForgetMachineState();
  const int64_t pcClockMs = internal::PcClockAt(state.clocks, now);
  EnsureStartupFile(dir + "/C", "AUTOEXEC.BAT", kAutoexecBat, pcClockMs);
  EnsureStartupFile(dir + "/C", "CONFIG.SYS", kConfigSys, pcClockMs);

  RunOptions run = options.run;
  run.machineDir = dir;
  run.program = "C:\\COMMAND.COM";
  run.args = options.noPrompt ? std::vector<std::string>{"/P", "/N"} : std::vector<std::string>{"/P"};
  run.currentDir = "C:\\";
  run.clock.clear();
  return RunHostProgram(run, options.interpreterFile);
}

std::string FindCommandInterpreter() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  for (const char* relative : {"shell/COMMAND.COM", "../libexec/taktwerk/COMMAND.COM"}) {
    const fs::path candidate = (self.parent_path() / relative).lexically_normal();
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

}  // namespace platform
