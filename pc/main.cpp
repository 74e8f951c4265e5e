// The `pc` command: drives the emulated PC (runs its programs, sets and shows its clock).

#include <cstdio>
#include <string>
#include <vector>

#include "pc/commands.h"

namespace pc {

int UsageError(const std::string& message) {
  std::fprintf(stderr, "pc: %s\nTry 'pc --help' for the commands and options.\n", message.c_str());
  return platform::kExitUsage;
}

int Ended(const platform::RunResult& result) {
  if (!result.error.empty()) std::fprintf(stderr, "pc: %s\n", result.error.c_str());
  return result.exitCode;
}

// New commands go into the run option table (platform/run_option_table.h), here and into the
// help text.
int Main(const std::vector<std::string>& args) {
  platform::CommandLine line;
  std::string error;
  if (!platform::ParseCommandLine(platform::Tool::kPc, args, line, error)) return UsageError(error);
  if (line.help) {
    PrintHelp();
    return 0;
  }
  if (line.version) {
    PrintVersion();
    return 0;
  }
  line.run.diskA = platform::FindDistributionDisk();
  switch (line.command) {
    case platform::kPcRun: return RunCommand(line);
    case platform::kPcBoot: return BootCommand(line);
    default:
      return ClockCommand({line.run.machineDir, line.run.mounts, line.run.diskA}, line.words);
  }
}

}  // namespace pc

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return pc::Main(args);
}
