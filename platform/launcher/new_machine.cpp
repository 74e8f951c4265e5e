// What a machine holds from its creation on, as a PC comes with DOS installed: the start-up
// files of a plain German DOS PC and C:\DOS with the external commands.

#include "platform/launcher/new_machine.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/core/machine.h"
#include "platform/dos/dos_path.h"
#include "platform/launcher.h"
#include "platform/machine/folder_stamp.h"
#include "platform/machine/machine_dir.h"

namespace fs = std::filesystem;

namespace platform::internal {

namespace {

// The installer puts the corrector's call after the last line that is not a PATH or REM line:
// here at the end, after SET TEMP.
const char kAutoexecBat[] =
    "@ECHO OFF\r\n"
    "PROMPT $P$G\r\n"
    "PATH C:\\DOS\r\n"
    "SET TEMP=C:\\DOS\r\n";
const char kConfigSys[] =
    "FILES=30\r\n"
    "BUFFERS=20\r\n"
    "COUNTRY=049,437,C:\\DOS\\COUNTRY.SYS\r\n";
const char* const kExternalCommands[] = {"MORE.COM", "FIND.EXE", "SORT.EXE"};

// The host entry of `folder` named `name` in any case; empty when there is none.
fs::path EntryNamed(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (DosUpperCase(entry.path().filename().string()) == DosUpperCase(name)) return entry.path();
  }
  return {};
}

void WriteUnlessThere(const fs::path& folder, const std::string& name, const std::string& text,
                      int64_t pcClockMs) {
  if (!EntryNamed(folder, name).empty()) return;
  const fs::path path = folder / name;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return;
  }
  StampHostEntry(path.string(), pcClockMs);  // an unstamped file still works
}

}  // namespace

std::string EnsureMachine(const std::string& dir, std::string& error) {
  std::error_code ec;
  fs::path path = fs::absolute(dir.empty() ? DefaultMachineDir() : dir, ec);
  if (ec) {
    error = "cannot use machine directory " + dir + ": " + ec.message();
    return {};
  }
  std::string machine = path.lexically_normal().string();
  const bool created = !fs::exists(path / "C", ec) && !fs::exists(StateFilePath(machine), ec);
  fs::create_directories(path / "C", ec);
  if (ec || !fs::is_directory(path / "C")) {
    error = "cannot create machine directory " + path.string() + ": " +
            (ec ? ec.message() : std::string("not a directory"));
    return {};
  }
  if (!StateFileUsable(machine, error)) return {};
  struct stat state;
  if (stat(StateFilePath(machine).c_str(), &state) != 0) {
    const MachineState made =
        PeekMachineState(machine);  // a new machine's clock starts now, at local time
    if (created)
      FurnishMachine(machine, ExternalCommandsDir(),
                     PcClockAt(made.clocks, CurrentWallClock(), CurrentWallClock().UtcMs()));
  }
  return machine;
}

void FurnishMachine(const std::string& dir, const std::string& commandsDir, int64_t pcClockMs) {
  const fs::path driveC = fs::path(dir) / "C";
  WriteUnlessThere(driveC, "AUTOEXEC.BAT", kAutoexecBat, pcClockMs);
  WriteUnlessThere(driveC, "CONFIG.SYS", kConfigSys, pcClockMs);
  std::error_code ec;
  fs::path dosDir = EntryNamed(driveC, "DOS");
  if (dosDir.empty()) {
    dosDir = driveC / "DOS";
    if (!fs::create_directory(dosDir, ec)) return;
    StampHostEntry(dosDir.string(), pcClockMs);
  }
  if (!fs::is_directory(fs::symlink_status(dosDir, ec)) || commandsDir.empty()) return;
  for (const char* name : kExternalCommands) {
    const fs::path source = fs::path(commandsDir) / name;
    if (!EntryNamed(dosDir, name).empty() || !fs::is_regular_file(source, ec)) continue;
    const KeepFolderStamp keep((dosDir / name).string());
    if (fs::copy_file(source, dosDir / name, ec))
      StampHostEntry((dosDir / name).string(), pcClockMs);
  }
}

std::string ExternalCommandsDir() {
  const std::string interpreter = FindCommandInterpreter();
  return interpreter.empty() ? std::string() : fs::path(interpreter).parent_path().string();
}

}  // namespace platform::internal
