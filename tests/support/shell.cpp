#include "tests/support/shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

CommandResult RunCommand(const std::string& command, bool withStderr) {
  CommandResult result;
  std::FILE* pipe = popen((withStderr ? command + " 2>&1" : command).c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string PcCommand(const TestMachine& machine) {
  return ShellQuoted(BuildDir() + "/pc") + " --machine " + ShellQuoted(machine.dir());
}

PcOutcome RunPc(const TestMachine& machine, const std::string& arguments) {
  const std::string out = machine.dir() + "/pc.out";
  const std::string err = machine.dir() + "/pc.err";
  const std::string command = PcCommand(machine) + " " + arguments + " >" + ShellQuoted(out) +
                              " 2>" + ShellQuoted(err) + " </dev/null";
  PcOutcome outcome;
  const int status = std::system(command.c_str());
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = HostFileText(out);
  outcome.err = HostFileText(err);
  return outcome;
}

ScratchDiskRun RunOnScratchDisk(const std::string& script, const std::string& size) {
  ScratchDiskRun run;
  const TestMachine folder;  // its C/ is the mount point; the script beside it
  const std::string disk = folder.HostPath("");
  const std::string file = folder.dir() + "/script.sh";
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) return run;
  std::fputs(script.c_str(), out);
  std::fclose(out);
  // Root may make a mount namespace; anyone else a user namespace that maps them to its root.
  const std::string unshare = geteuid() == 0 ? "unshare -m" : "unshare -r -m";
  const std::string mount = "mount -t tmpfs -o size=" + size + " tmpfs " + ShellQuoted(disk);
  const CommandResult probe = RunCommand(unshare + " sh -c " + ShellQuoted(mount));
  if (probe.status != 0) {
    run.why = "no mount namespace for a scratch disk (" + unshare + "): " + probe.output;
    return run;
  }
  run.ran = true;
  run.result = RunCommand("DISK=" + ShellQuoted(disk) + " PC=" + ShellQuoted(BuildDir() + "/pc") +
                          " " + unshare + " sh -c " + ShellQuoted(mount + " && . " + file));
  return run;
}

ScopedHostZone::ScopedHostZone(const char* zone) {
  const char* before = std::getenv("TZ");
  hadZone_ = before != nullptr;
  if (hadZone_) zoneBefore_ = before;
  setenv("TZ", zone, 1);
}

ScopedHostZone::~ScopedHostZone() {
  if (hadZone_) {
    setenv("TZ", zoneBefore_.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
}

}  // namespace testing_support
