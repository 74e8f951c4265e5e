#pragma once
// The `pc` command: one function per command, on the command line as the run option table
// reads it.

#include <string>
#include <utility>
#include <vector>

#include "platform/launcher.h"
#include "platform/run_option_table.h"

namespace pc {

struct MachineOptions {
  std::string machineDir;                            // --machine, or the per-user default
  std::vector<std::pair<char, std::string>> mounts;  // --mount X=HOSTDIR
  std::string diskA;  // the installed pc's own distribution disk, drive A: unless mounted
};

// Prints "pc: <message>" and a pointer to --help; gives platform::kExitUsage.
int UsageError(const std::string& message);
// Prints the launcher's error, if any; gives the run's exit status.
int Ended(const platform::RunResult& result);

int RunCommand(const platform::CommandLine& line);
int BootCommand(const platform::CommandLine& line);
// Gets the words after `clock` and pc's options.
int ClockCommand(const MachineOptions& machine, const std::vector<std::string>& args);

void PrintHelp();
void PrintVersion();  // "pc (Taktwerk) X.Y.Z"

// "--name VALUE" or "--name=VALUE", as every option of pc takes its value.
using platform::OptionValue;

}  // namespace pc
