#pragma once
// The `pc` command: one function per command, sharing the machine options.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/launcher.h"

namespace pc {

struct MachineOptions {
  std::string machineDir;                            // --machine, or the per-user default
  std::vector<std::pair<char, std::string>> mounts;  // --mount X=HOSTDIR
  std::string diskA;  // the installed pc's own distribution disk, drive A: unless mounted
};

// Prints "pc: <message>" and a pointer to --help; gives platform::kExitUsage.
int UsageError(const std::string& message);

// Each command gets the words after its name.
int RunCommand(const MachineOptions& machine, const std::vector<std::string>& args);
int BootCommand(const MachineOptions& machine, const std::vector<std::string>& args);
int ClockCommand(const MachineOptions& machine, const std::vector<std::string>& args);

void PrintHelp();
void PrintVersion();  // "pc (Taktwerk) X.Y.Z"

// Reads a --keys file, no more than one byte beyond the longest key script.
enum class Read : uint8_t { kDone, kFailed, kTooLong };
Read ReadKeyScriptFile(const std::string& path, std::string& text);
// The usage error for a key script beyond the limit, naming `what`.
int TooLong(const std::string& what);

// "--name VALUE" or "--name=VALUE" at args[i]; moves i past the value. False when args[i] is not
// this option; `missing` is set when the value is absent.
bool OptionValue(const std::vector<std::string>& args, size_t& i, const std::string& name,
                 std::string& value, bool& missing);

}  // namespace pc
