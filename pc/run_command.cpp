// `pc run`: starts a program of the PC, on the terminal or headless with a key script.

#include <string>

#include "pc/commands.h"
#include "platform/launcher.h"

namespace pc {

int RunCommand(const platform::CommandLine& line) {
  platform::RunOptions options = line.run;
  const std::string error = platform::ReadKeyScript(line, options.keys);
  if (!error.empty()) return UsageError(error);
  return Ended(platform::RunProgramFile(options));
}

}  // namespace pc
