// Runs of a program on a machine as the launcher and the tests start them: in this process
// (tests) or as a host process (`pc run`).

#include <filesystem>
#include <fstream>

#include "platform/core/front.h"
#include "platform/core/machine.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/program_life.h"
#include "platform/fault_injection.h"
#include "platform/launcher.h"
#include "platform/launcher/machine_door.h"
#include "platform/launcher/new_machine.h"
#include "platform/machine/machine_dir.h"
#include "platform/run_option_table.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

bool Refuse(RunResult& result, int exitCode, const std::string& error) {
  result.exitCode = exitCode;
  result.error = error;
  return false;
}

bool MountsDrive(const std::vector<std::pair<char, std::string>>& mounts, char letter) {
  for (const auto& mount : mounts) {
    if ((mount.first & ~0x20) == letter) return true;
  }
  return false;
}

// A fresh machine state for the run of `options`; false (with `result` filled) when the
// options cannot start a run. With `programFile`, the program must be a file of the machine
// (its host path is given there), and a run on the terminal a terminal that can show it, before
// anything of the machine changes.
bool PrepareRun(const RunOptions& options, RunResult& result, std::string* programFile = nullptr) {
  internal::Machine& machine = internal::TheMachine();
  // Afresh, but for the machine directory this process may hold already: a start takes its lock
  // before the time off.
  internal::DirectoryHold directory = std::move(machine.directory);
  machine = internal::Machine();
  machine.directory = std::move(directory);
  internal::ForgetMachineState();

  std::string error = internal::HostClockProblem();
  if (!error.empty()) return Refuse(result, 1, error);
  std::string dir = internal::EnsureMachine(options.machineDir, error);
  if (dir.empty()) return Refuse(result, kExitUsage, error);
  if (const int refused = internal::TakeMachine(dir, options.busyWaitMs, error))
    return Refuse(result, refused, error);
  internal::RunState& run = machine.run;
  run.options = options;
  run.options.machineDir = dir;
  if (!options.diskA.empty() && !MountsDrive(options.mounts, 'A') &&
      !fs::is_directory(dir + "/A")) {
    run.options.mounts.emplace_back('A', options.diskA);
  }
  run.options.diskA.clear();
  for (auto& mount : run.options.mounts) {
    std::error_code ec;
    mount.second = fs::absolute(mount.second, ec).lexically_normal().string();
    if (ec || !fs::is_directory(mount.second)) {
      return Refuse(
          result, kExitUsage,
          std::string("drive ") + mount.first + ": " + mount.second + " is not a directory");
    }
  }
  internal::CurrentMachineState();  // a damaged state file is reported now, before any front starts

  if (options.keys.size() > kMaxKeyScriptBytes) {
    return Refuse(result, kExitUsage, KeyScriptTooLong("the run's key script"));
  }
  std::unique_ptr<internal::Front> front = internal::MakeFront(options, error);
  if (!front) return Refuse(result, kExitUsage, "key script: " + error);
  internal::UseFront(std::move(front));
  int64_t clockMs = 0;
  if (!options.clock.empty() && !ParseClockText(options.clock, clockMs)) {
    return Refuse(result, kExitUsage,
                  "clock \"" + options.clock + "\" is not a valid YYYY-MM-DD HH:MM:SS[.hh]");
  }

  std::string currentDir = options.currentDir.empty() ? std::string("C:\\") : options.currentDir;
  if (ChangeDirectory(currentDir) != kOk) {
    return Refuse(result, kExitUsage, "no such directory on the PC: " + currentDir);
  }
  internal::Location program = internal::Locate(options.program);
  const bool found = program.error == kOk && program.nameValid;
  if (programFile) {
    if (!program.IsFile()) {
      return Refuse(result, kExitMissing, "no such program on the PC: " + options.program);
    }
    *programFile = program.hostPath;
    // A terminal that cannot show the PC is refused before the run's clock is set, as a start
    // is refused before its time off.
    if (!options.headless) {
      const std::string problem = internal::TerminalProblem(options.videoMode <= 1 ? 40 : 80);
      if (!problem.empty()) return Refuse(result, 1, problem);
    }
  }
  run.programPath = found ? program.DosPath() : internal::DosUpperCase(options.program);
  run.params = options.args;
  for (const std::string& arg : options.args)
    run.commandLine += (run.commandLine.empty() ? "" : " ") + arg;
  machine.screen.videoMode = options.videoMode;
  if (options.videoMode <= 1) machine.screen.window.right = 40;
  machine.mouse.installed = !options.noMouse;

  if (!options.clock.empty()) internal::SetClockNowMs(clockMs);
  return true;
}

void WriteTextFile(const std::string& path, const std::string& text, RunResult& result) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.flush();
  if (!out && result.error.empty()) result.error = "cannot write " + path;
}

// What every run does at its end: the result, the requested files, the clock kept.
void FinishRun(int exitCode, RunResult& result) {
  internal::Machine& machine = internal::TheMachine();
  internal::RunState& run = machine.run;
  internal::Front& front = internal::TheFront();
  front.End(result);
  result.exitCode = exitCode;
  if (run.endedHow == 1) result.exitCode = kExitCtrlBreak;
  if (run.scriptExhausted) result.exitCode = kExitScriptUsedUp;
  result.screen = ScreenText();
  if (!run.options.screenFile.empty()) WriteTextFile(run.options.screenFile, result.screen, result);
  if (!run.options.toneFile.empty())
    WriteTextFile(run.options.toneFile, ToneRecordText(result.tones), result);
  // The machine keeps the deviation where the run left it. Under a virtual true time its clocks
  // stand where the run's time ended; otherwise the run's own time is not kept, and the file says
  // so at the host's instant (this process stays on the run's time).
  const bool virtualTime = internal::RunClocks().virtualUtcMs != 0;
  if (virtualTime || front.AheadOfHostMs() != 0) {
    internal::ForgetMachineState();
    internal::MachineState kept = internal::CurrentMachineState();
    const WallClock& host = CurrentWallClock();
    const internal::MachineState before = kept;
    if (kept.clocks.virtualUtcMs != 0) {
      kept.clocks.virtualUtcMs = front.NowMs();
    } else {
      const int64_t hostNowMs = host.UtcMs();
      internal::KeepDeviation(kept.clocks, host, front.NowMs(), hostNowMs);
      // A run whose deviation came out where the file has it already leaves the file alone.
      if (internal::PcClockAt(kept.clocks, host, hostNowMs) ==
          internal::PcClockAt(before.clocks, host, hostNowMs))
        kept = before;
    }
    std::string why;
    if (!(kept == before) && !internal::SaveMachineState(run.options.machineDir, kept, &why)) {
      run.lostChange =
          "the PC clock as the run left it is lost: the machine's state could not be written (" +
          internal::StateFilePath(run.options.machineDir) + ": " + why + ")";
    }
  }
  internal::ForgetMachineState();  // what the run could not write is lost now
  if (!run.lostChange.empty()) {
    // A change the machine does not keep is no success, whatever the program made of it.
    result.stateLost = true;
    result.error = result.error.empty() ? run.lostChange : result.error + "; " + run.lostChange;
    if (result.exitCode == 0) result.exitCode = 1;
  }
}

const char kInterpreterPath[] = "C:\\COMMAND.COM";

bool IsBatchFile(const std::string& dosPath) {
  return dosPath.size() > 4 && dosPath.compare(dosPath.size() - 4, 4, ".BAT") == 0;
}

// The prepared run of a host program file in a process of its own.
void RunHandedOff(const std::string& hostFile, RunResult& result) {
  int exitCode = 0;
  uint8_t endedHow = 0;
  std::string error;
  if (internal::RunHandoffProcess(hostFile, exitCode, endedHow, error) != kOk) {
    internal::TheFront().End(result);
    result.exitCode = kExitCannotRun;
    result.error = error;
    return;
  }
  internal::TheMachine().run.endedHow = endedHow;
  FinishRun(exitCode, result);
}

}  // namespace

std::string ToneRecordText(const std::vector<ToneEvent>& tones) {
  std::string record;
  for (const ToneEvent& tone : tones) {
    if (tone.hz > 0) {
      record += "on " + std::to_string(tone.hz) + "\n";
    } else if (tone.ms > 0) {
      record += "wait " + std::to_string(tone.ms) + "\n";
    } else {
      record += "off\n";
    }
  }
  return record;
}

RunResult RunInProcess(const RunOptions& options, ProgramMain programMain) {
  const internal::MachineHeld held;
  RunResult result;
  if (!PrepareRun(options, result)) return result;
  int exitCode = internal::RunMain(programMain);
  if (internal::TheMachine().run.killed) {
    // Killed: nothing is closed and the machine keeps nothing of the run.
    internal::AbandonAllFiles();
    internal::TheFront().Stop();
    result.exitCode = exitCode;
    result.screen = ScreenText();
    return result;
  }
  internal::CloseAllFiles();
  internal::TheFront().Stop();
  FinishRun(exitCode, result);
  return result;
}

RunResult RunProgramFile(const RunOptions& options) {
  const internal::MachineHeld held;
  RunResult result;
  std::string programFile;
  if (!PrepareRun(options, result, &programFile)) return result;
  internal::RunState& run = internal::TheMachine().run;
  if (IsBatchFile(run.programPath)) {
    // As DOS runs a batch file given as a command: the interpreter's /C, with its arguments.
    programFile = FindCommandInterpreter();
    if (programFile.empty()) {
      Refuse(result, kExitCannotRun,
             "no command interpreter COMMAND.COM to run " + run.programPath + " with");
      return result;
    }
    run.params.insert(run.params.begin(), {"/C", run.programPath});
    run.commandLine =
        "/C " + run.programPath + (run.commandLine.empty() ? "" : " ") + run.commandLine;
    run.programPath = kInterpreterPath;
  }
  RunHandedOff(programFile, result);
  return result;
}

RunResult RunHostProgram(const RunOptions& options, const std::string& hostFile) {
  const internal::MachineHeld held;
  RunResult result;
  if (PrepareRun(options, result)) RunHandedOff(hostFile, result);
  return result;
}

std::string BusyMessage(const std::string& machineDir) {
  return "the machine in " + machineDir +
         " is busy: another pc run or pc boot is using it; try again when it has ended";
}

void SetDriveCapacity(const std::string& machineDir, char drive, uint64_t bytes) {
  std::string error;
  std::string dir = internal::EnsureMachine(machineDir, error);
  if (dir.empty()) return;
  drive = AsciiCapital(drive);
  if (drive < 'A' || drive > 'Z') return;
  internal::MachineState state = internal::LoadMachineState(dir);
  state.capacityBytes[drive - 'A'] = bytes;
  internal::SaveMachineState(dir, state);
  internal::ForgetMachineState();
}

}  // namespace platform
