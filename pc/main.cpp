// The `pc` command: drives the emulated PC (runs its programs, sets and shows its clock).

#include <cstdio>
#include <string>
#include <vector>

#include "pc/commands.h"

namespace pc {

namespace {

struct Command {
  const char* name;
  int (*run)(const MachineOptions& machine, const std::vector<std::string>& args);
};

// New commands go here (and into the help text).
const Command kCommands[] = {
    {"run", RunCommand},
    {"boot", BootCommand},
    {"clock", ClockCommand},
};

bool ParseMount(const std::string& text, std::pair<char, std::string>& mount) {
  if (text.size() < 3 || text[1] != '=') return false;
  char letter = text[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return false;
  mount = {letter, text.substr(2)};
  return true;
}

}  // namespace

int UsageError(const std::string& message) {
  std::fprintf(stderr, "pc: %s\nTry 'pc --help' for the commands and options.\n", message.c_str());
  return platform::kExitUsage;
}

bool OptionValue(const std::vector<std::string>& args, size_t& i, const std::string& name,
                 std::string& value, bool& missing) {
  missing = false;
  const std::string& arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) {
      missing = true;
      return true;
    }
    value = args[++i];
    return true;
  }
  if (arg.compare(0, name.size() + 1, name + "=") == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

int Main(const std::vector<std::string>& args) {
  MachineOptions machine;
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    bool missing = false;
    if (arg == "--help" || arg == "-h" || arg == "help") {
      PrintHelp();
      return 0;
    } else if (arg == "--version" || arg == "-V") {
      PrintVersion();
      return 0;
    } else if (OptionValue(args, i, "--machine", value, missing)) {
      if (missing || value.empty()) return UsageError("--machine needs a directory");
      machine.machineDir = value;
    } else if (OptionValue(args, i, "--mount", value, missing)) {
      std::pair<char, std::string> mount;
      if (missing || !ParseMount(value, mount))
        return UsageError("--mount needs X=HOSTDIR, e.g. A=build/dist");
      machine.mounts.push_back(mount);
    } else if (!arg.empty() && arg[0] == '-') {
      return UsageError("unknown option " + arg);
    } else {
      break;
    }
  }
  if (i == args.size()) return UsageError("no command given (run, boot, clock)");
  machine.diskA = platform::FindDistributionDisk();
  std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());
  // `pc boot --help` as `pc --help`: one text explains every command. Only before a program's
  // name, since what follows it is the program's own command line.
  if (!rest.empty() && (rest[0] == "--help" || rest[0] == "-h")) {
    PrintHelp();
    return 0;
  }
  for (const Command& command : kCommands) {
    if (args[i] == command.name) return command.run(machine, rest);
  }
  return UsageError("unknown command " + args[i]);
}

}  // namespace pc

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return pc::Main(args);
}
