// What a machine holds from its creation on, as a PC comes with DOS installed: the start-up
// files of a plain German DOS PC, its COMMAND.COM and C:\DOS with the external commands. A
// machine is made whole or not at all: each file reaches its name only whole (through a partial
// file, renamed into place with its mode and stamp, or a link made at once), and a mark in the
// machine directory stands from before its drive C: until the last file is there, so that the
// next command completes a machine whose making was cut off.

#include "platform/launcher/new_machine.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/civil_calendar.h"
#include "platform/core/machine.h"
#include "platform/dos/dos_path.h"
#include "platform/fault_injection.h"
#include "platform/launcher.h"
#include "platform/machine/folder_stamp.h"
#include "platform/machine/machine_dir.h"
#include "platform/machine/shadow_file.h"

namespace fs = std::filesystem;

namespace platform::internal {

namespace {

using fault_injection::HostStep;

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

// One file of a new machine.
struct MachineFile {
  const char* folder;  // on drive C: ("" for its root, else a folder of the root)
  const char* name;
  const char* text;  // its bytes; nullptr: a copy of the file of this name beside COMMAND.COM
};
// C:\COMMAND.COM, and in C:\DOS the interpreter again (as DOS's set-up puts it there), the
// external commands, the console driver and the country file.
const MachineFile kMachineFiles[] = {
    {"", "AUTOEXEC.BAT", kAutoexecBat}, {"", "CONFIG.SYS", kConfigSys},
    {"", "COMMAND.COM", nullptr},       {"DOS", "COMMAND.COM", nullptr},
    {"DOS", "MORE.COM", nullptr},       {"DOS", "FIND.EXE", nullptr},
    {"DOS", "SORT.EXE", nullptr},       {"DOS", "CHOICE.COM", nullptr},
    {"DOS", "MEM.EXE", nullptr},        {"DOS", "DOSKEY.COM", nullptr},
    {"DOS", "ANSI.SYS", nullptr},       {"DOS", "COUNTRY.SYS", nullptr},
};

// The files of this making copied from the launcher's: one program under several names there
// (the build's links to COMMAND.COM) is one file on the machine too, linked under each name.
struct Placed {
  dev_t device;
  ino_t inode;  // of the source
  std::string target;
};

// Stands in the machine directory while a new machine's files are not all in place.
const char kMakingMark[] = "machine.making";

// The host entry of `folder` named `name` in any case; empty when there is none.
fs::path EntryNamed(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (DosUpperCase(entry.path().filename().string()) == DosUpperCase(name)) return entry.path();
  }
  return {};
}

bool Failed(int error) {
  if (error != 0) errno = error;
  return error != 0;
}

bool WriteAll(int fd, const char* text, size_t size) {
  for (size_t done = 0; done < size;) {
    if (Failed(fault_injection::AtHostStep(HostStep::kWrite))) return false;
    const ssize_t put = write(fd, text + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put == 0) errno = ENOSPC;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

bool CopyAll(int from, int to, off_t size) {
  for (off_t offset = 0; offset < size;) {
    if (Failed(fault_injection::AtHostStep(HostStep::kSendFile))) return false;
    const ssize_t put = sendfile(to, from, &offset, static_cast<size_t>(size - offset));
    if (put < 0 && errno == EINTR) continue;
    if (put == 0) errno = EIO;  // the source grew shorter
    if (put <= 0) return false;
  }
  return true;
}

// A partial file's descriptor until it is renamed into place or dropped. Should the process die
// on the way (a test's injected stop), the file is let go as a killed process leaves it: for
// the next command, which finds its owner gone, to remove.
struct PartialFile {
  int fd = -1;
  std::string path;
  ~PartialFile() {
    if (fd >= 0) AbandonShadow(fd, path);
  }
  void Drop() {
    const int error = errno;
    DropShadow(fd, path);
    fd = -1;
    errno = error;
  }
};

// A link to a file of this making with the same source; false when there is none, or the link
// cannot be (a drive's folder without links gets a copy).
bool LinkToPlaced(const struct stat& source, const std::string& target,
                  const std::vector<Placed>& placed) {
  for (const Placed& earlier : placed) {
    if (earlier.device != source.st_dev || earlier.inode != source.st_ino) continue;
    const KeepFolderStamp keep(target);
    return link(earlier.target.c_str(), target.c_str()) == 0 || errno == EEXIST;
  }
  return false;
}

// Puts `file` into the host folder `folder` whole, or nothing of it, unless a file of its name
// is there (the user's, or another command's that made the machine at the same time). False
// (errno set) when it cannot be written; true also when it has no source here.
bool PutFile(const MachineFile& file, const fs::path& folder, const std::string& commandsDir,
             int64_t stampMs, std::vector<Placed>& placed) {
  if (!EntryNamed(folder, file.name).empty()) return true;
  const std::string target = (folder / file.name).string();
  int source = -1;
  struct stat info {};
  mode_t mode;
  if (file.text) {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  } else {
    if (commandsDir.empty()) return true;
    source = open((fs::path(commandsDir) / file.name).c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0 || fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
      if (source >= 0) close(source);
      return true;  // this installation has none
    }
    mode = info.st_mode & 07777;
    if (LinkToPlaced(info, target, placed)) {
      close(source);
      return true;
    }
  }
  PartialFile partial;
  partial.fd = OpenShadow(target, mode, -1, partial.path);
  bool written = partial.fd >= 0;
  if (written) {
    written = file.text ? WriteAll(partial.fd, file.text, std::strlen(file.text))
                        : CopyAll(source, partial.fd, info.st_size);
  }
  if (source >= 0) close(source);
  if (!written) {
    if (partial.fd >= 0) partial.Drop();
    return false;
  }
  const int fd = partial.fd;
  partial.fd = -1;
  if (!CommitShadow(fd, partial.path, target, stampMs, /*replace=*/false)) return errno == EEXIST;
  if (!file.text) placed.push_back({info.st_dev, info.st_ino, target});
  return true;
}

// The host folder of `name` on drive C:, made (and stamped) when missing; empty when it cannot
// be used (something else of that name: the user's, which stays).
fs::path FolderOnC(const fs::path& driveC, const std::string& name, int64_t stampMs,
                   std::string& error) {
  if (name.empty()) return driveC;
  fs::path folder = EntryNamed(driveC, name);
  std::error_code ec;
  if (folder.empty()) {
    folder = driveC / name;
    const KeepFolderStamp keep(folder.string());
    if (fs::create_directory(folder, ec)) {
      StampHostEntry(folder.string(), stampMs);
    } else if (ec) {
      error = "C:\\" + name + ": " + ec.message();
      return {};
    }
  }
  return fs::is_directory(fs::symlink_status(folder, ec)) ? folder : fs::path();
}

std::string MarkPath(const std::string& dir) { return dir + "/" + kMakingMark; }

}  // namespace

std::string EnsureMachine(const std::string& dir, std::string& error,
                          const std::string& commandsDir) {
  std::error_code ec;
  fs::path path = fs::absolute(dir.empty() ? DefaultMachineDir() : dir, ec);
  if (ec) {
    error = "cannot use machine directory " + dir + ": " + ec.message();
    return {};
  }
  std::string machine = path.lexically_normal().string();
  const bool created = !fs::exists(path / "C", ec) && !fs::exists(StateFilePath(machine), ec);
  fs::create_directories(path, ec);
  if (!ec && created) {
    // Before drive C:, which alone would make it a machine that is there.
    const int mark = open(MarkPath(machine).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (mark < 0) ec = std::error_code(errno, std::generic_category());
    if (mark >= 0) close(mark);
  }
  if (!ec) fs::create_directories(path / "C", ec);
  if (ec || !fs::is_directory(path / "C")) {
    error = "cannot create machine directory " + path.string() + ": " +
            (ec ? ec.message() : std::string("not a directory"));
    return {};
  }
  if (!StateFileUsable(machine, error)) return {};
  if (access(MarkPath(machine).c_str(), F_OK) == 0) {
    const MachineState made =
        PeekMachineState(machine);  // a new machine's clock starts now, at local time
    const WallClock& host = CurrentWallClock();
    if (!CompleteMachine(machine, commandsDir,
                         PcClockAt(made.clocks, host, NowUtcMs(made.clocks, host)), error))
      return {};
  }
  return machine;
}

bool FurnishMachine(const std::string& dir, const std::string& commandsDir, int64_t pcClockMs,
                    std::string& error) {
  const int64_t stampMs = FloorDiv(pcClockMs, 2000) * 2000;  // a DOS stamp's two-second steps
  const fs::path driveC = fs::path(dir) / "C";
  std::vector<Placed> placed;
  for (const MachineFile& file : kMachineFiles) {
    const fs::path folder = FolderOnC(driveC, file.folder, stampMs, error);
    if (!error.empty()) return false;
    if (folder.empty()) continue;
    if (!PutFile(file, folder, commandsDir, stampMs, placed)) {
      const std::string where = *file.folder ? std::string(file.folder) + "\\" : std::string();
      error = "C:\\" + where + file.name + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

bool CompleteMachine(const std::string& dir, const std::string& commandsDir, int64_t pcClockMs,
                     std::string& error) {
  if (!FurnishMachine(dir, commandsDir, pcClockMs, error)) {
    error = "cannot make the machine in " + dir + " whole: " + error +
            "; the next pc command on it tries again";
    return false;
  }
  if (unlink(MarkPath(dir).c_str()) != 0 && errno != ENOENT) {
    error = "cannot make the machine in " + dir + " whole: " + MarkPath(dir) + ": " +
            std::strerror(errno);
    return false;
  }
  return true;
}

std::string ExternalCommandsDir() {
  const std::string interpreter = FindCommandInterpreter();
  return interpreter.empty() ? std::string() : fs::path(interpreter).parent_path().string();
}

}  // namespace platform::internal
