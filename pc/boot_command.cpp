// `pc boot`: one start of the machine, after it was off for a while.

#include <string>

#include "pc/commands.h"
#include "platform/launcher.h"

namespace pc {

int BootCommand(const platform::CommandLine& line) {
  platform::BootOptions options;
  options.run = line.run;
  options.afterMs = line.afterMs;
  options.noPrompt = line.noPrompt;
  const std::string error = platform::ReadKeyScript(line, options.run.keys);
  if (!error.empty()) return UsageError(error);
  options.interpreterFile = platform::FindCommandInterpreter();
  return Ended(platform::BootMachine(options));
}

}  // namespace pc
