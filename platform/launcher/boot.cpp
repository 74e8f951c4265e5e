// A start of the machine: time passes while it is off, the battery clock loses its start-up
// loss, and the command interpreter runs the start-up file.

#include <unistd.h>

#include <filesystem>

#include "platform/core/front.h"
#include "platform/core/machine.h"
#include "platform/launcher.h"
#include "platform/launcher/machine_door.h"
#include "platform/launcher/new_machine.h"
#include "platform/machine/machine_dir.h"
#include "platform/run_option_table.h"
#include "platform/run_texts.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

RunResult Refused(int exitCode, const std::string& error) {
  RunResult result;
  result.exitCode = exitCode;
  result.error = error;
  return result;
}

}  // namespace

RunResult BootMachine(const BootOptions& options) {
  // Everything that can refuse the start is checked before time passes.
  std::vector<ScriptItem> items;
  std::string error;
  if (options.run.keys.size() > kMaxKeyScriptBytes)
    return Refused(kExitUsage, KeyScriptTooLong("the start's key script"));
  if (!ParseKeyScript(options.run.keys, items, error))
    return Refused(kExitUsage, "key script: " + error);
  if (options.interpreterFile.empty() || !fs::is_regular_file(options.interpreterFile)) {
    return Refused(kExitCannotRun, "no command interpreter COMMAND.COM to start the machine with");
  }
  if (!options.run.headless) {
    const std::string problem = internal::TerminalProblem(80);
    if (!problem.empty()) return Refused(1, problem);
  }
  error = internal::HostClockProblem();
  if (!error.empty()) return Refused(1, error);
  internal::ForgetMachineState();
  const std::string dir = internal::EnsureMachine(options.run.machineDir, error);
  if (dir.empty()) return Refused(kExitUsage, error);
  // Held from before the time off to the end of the run (which takes it on).
  const internal::MachineHeld held;
  if (const int refused = internal::TakeMachine(dir, options.run.busyWaitMs, error))
    return Refused(refused, error);

  internal::MachineState state = internal::LoadMachineState(dir);
  const WallClock& host = CurrentWallClock();
  const int64_t now = internal::NowUtcMs(state.clocks, host);
  switch (internal::PassTimeOff(state.clocks, host, now, options.afterMs)) {
    case internal::TimeOff::kPassed: break;
    case internal::TimeOff::kPastPcClockEnd:
      return Refused(kExitUsage,
                     "the PC cannot stay off that long: its clock would pass 2107-12-31, "
                     "the last day a DOS file stamp can hold");
    case internal::TimeOff::kTooLong:
      return Refused(kExitUsage,
                     "the PC cannot stay off that long: its time off would pass 200 years in all");
  }
  internal::StartUp(state.clocks, host, now);
  // A machine that lacks them (made by hand, or before a new one held them) starts as a PC; one
  // that cannot be made whole does not start, and its time off is not spent.
  if (!internal::CompleteMachine(dir, fs::path(options.interpreterFile).parent_path().string(),
                                 internal::PcClockAt(state.clocks, host, now), error))
    return Refused(kExitUsage, error);
  std::string why;
  if (!internal::SaveMachineState(dir, state, &why)) {
    return Refused(kExitCannotRun, "cannot write the state of the machine in " + dir + " (" +
                                       internal::StateFilePath(dir) + ": " + why + ")");
  }
  internal::ForgetMachineState();

  RunOptions run = options.run;
  run.machineDir = dir;
  run.program = "C:\\COMMAND.COM";
  run.args =
      options.noPrompt ? std::vector<std::string>{"/P", "/N"} : std::vector<std::string>{"/P"};
  run.currentDir = "C:\\";
  run.clock.clear();
  RunResult result = RunHostProgram(run, options.interpreterFile);
  if (result.stateLost && result.exitCode == 1) result.exitCode = kExitCannotRun;
  return result;
}

namespace {

// The first of `relatives` (to the folder of the running launcher) that exists as `kind`.
std::string BesideTheLauncher(std::initializer_list<const char*> relatives, fs::file_type kind) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  for (const char* relative : relatives) {
    const fs::path candidate = (self.parent_path() / relative).lexically_normal();
    if (fs::status(candidate, ec).type() == kind) return candidate.string();
  }
  return {};
}

}  // namespace

std::string FindCommandInterpreter() {
  return BesideTheLauncher({"shell/COMMAND.COM", "../lib/taktwerk/COMMAND.COM"},
                           fs::file_type::regular);
}

std::string FindDistributionDisk() {
  return BesideTheLauncher({"../lib/taktwerk/dist"}, fs::file_type::directory);
}

}  // namespace platform
