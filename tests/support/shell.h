#pragma once
// Running host commands from tests: the built programs through `pc`, tmux and the like.

#include <string>

#include "tests/support/test_machine.h"

namespace testing_support {

struct CommandResult {
  int status = -1;     // the exit status; -1 when the command did not end normally
  std::string output;  // what it wrote to stdout (and stderr, unless kept apart)
};

CommandResult RunCommand(const std::string& command, bool withStderr = true);
// One shell word, whatever it holds.
std::string ShellQuoted(const std::string& text);
// The launcher with the machine of `machine`: "'…/pc' --machine '…'".
std::string PcCommand(const TestMachine& machine);

struct PcOutcome {
  int status = -1;
  std::string out;
  std::string err;
};
// `pc` on `machine` with no input; `arguments` are given to the shell as they stand. Its output
// and errors stay apart, in pc.out and pc.err of the machine directory.
PcOutcome RunPc(const TestMachine& machine, const std::string& arguments);

// A shell script run with a small tmpfs of `size` ("2m") mounted at the folder $DISK, in a mount
// namespace of its own: a full disk, or a read-only one (mount -o remount,ro,bind "$DISK"), that
// holds for root too, needs no root where user namespaces are allowed, and goes with the
// namespace. $PC is the launcher. `ran` is false (`why` says why) where the system allows no
// such namespace.
struct ScratchDiskRun {
  bool ran = false;
  std::string why;
  CommandResult result;
};
ScratchDiskRun RunOnScratchDisk(const std::string& script, const std::string& size);

// The host's time zone (TZ) for the commands started while it lives, e.g. "UTC0" for a true time
// without summer time; the zone before comes back at its end.
class ScopedHostZone {
 public:
  explicit ScopedHostZone(const char* zone);
  ~ScopedHostZone();
  ScopedHostZone(const ScopedHostZone&) = delete;
  ScopedHostZone& operator=(const ScopedHostZone&) = delete;

 private:
  bool hadZone_;
  std::string zoneBefore_;
};

}  // namespace testing_support
