// `pc boot`: one start of the machine, after it was off for a while.

#include <cstdio>
#include <string>
#include <vector>

#include "pc/commands.h"
#include "platform/launcher.h"

namespace pc {

int BootCommand(const MachineOptions& machine, const std::vector<std::string>& args) {
  platform::BootOptions options;
  options.run.machineDir = machine.machineDir;
  options.run.mounts = machine.mounts;
  options.run.diskA = machine.diskA;
  bool haveKeys = false, headlessAsked = false, terminalAsked = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    bool missing = false;
    if (arg == "--headless") {
      headlessAsked = true;
    } else if (arg == "--terminal") {
      terminalAsked = true;
    } else if (arg == "--no-mouse") {
      options.run.noMouse = true;
    } else if (arg == "--no-prompt") {
      options.noPrompt = true;
    } else if (OptionValue(args, i, "--after", value, missing)) {
      if (missing || !platform::ParseDurationText(value, options.afterMs)) {
        return UsageError("--after needs a span such as 90m, 8h, 3d or 1d12h");
      }
    } else if (OptionValue(args, i, "--keys", value, missing)) {
      if (missing) return UsageError("--keys needs a key script file");
      if (haveKeys) return UsageError("give either --keys or --type, once");
      const Read read = ReadKeyScriptFile(value, options.run.keys);
      if (read == Read::kFailed) return UsageError("cannot read the key script " + value);
      if (read == Read::kTooLong) return TooLong("the key script " + value);
      haveKeys = true;
    } else if (OptionValue(args, i, "--type", value, missing)) {
      if (missing) return UsageError("--type needs a key script text");
      if (haveKeys) return UsageError("give either --keys or --type, once");
      if (value.size() > platform::kMaxKeyScriptBytes) return TooLong("the --type text");
      options.run.keys = value;
      haveKeys = true;
    } else if (OptionValue(args, i, "--screen", value, missing)) {
      if (missing || value.empty()) return UsageError("--screen needs a file");
      options.run.screenFile = value;
    } else if (OptionValue(args, i, "--tones", value, missing)) {
      if (missing || value.empty()) return UsageError("--tones needs a file");
      options.run.toneFile = value;
    } else {
      return UsageError("unknown option of boot: " + arg);
    }
  }
  if (headlessAsked && terminalAsked) return UsageError("give either --headless or --terminal");
  options.run.headless = !terminalAsked && (headlessAsked || haveKeys);
  options.interpreterFile = platform::FindCommandInterpreter();
  platform::RunResult result = platform::BootMachine(options);
  if (!result.error.empty()) std::fprintf(stderr, "pc: %s\n", result.error.c_str());
  return result.exitCode;
}

}  // namespace pc
