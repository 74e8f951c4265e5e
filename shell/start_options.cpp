#include "shell/start_options.h"

namespace shell {

namespace {

bool IsSwitch(const Text& param, char letter) {
  return param.size() == 2 && param[0] == '/' &&
         (param[1] == letter || param[1] == letter + 'a' - 'A');
}

}  // namespace

StartOptions ParseStartOptions(const std::vector<Text>& params) {
  StartOptions options;
  bool machineStart = false;
  bool noPrompt = false;
  for (size_t i = 0; i < params.size(); ++i) {
    const Text& param = params[i];
    if (IsSwitch(param, 'C')) {
      // Everything after /C is the command line, switches included.
      options.mode = StartMode::kOneLine;
      for (size_t j = i + 1; j < params.size(); ++j) {
        if (!options.line.empty()) options.line += ' ';
        options.line += params[j];
      }
      return options;
    }
    if (param == "/?") {
      options.mode = StartMode::kUsage;
      return options;
    }
    if (IsSwitch(param, 'P')) {
      machineStart = true;
    } else if (IsSwitch(param, 'N')) {
      noPrompt = true;
    } else {
      options.error = param;
      return options;
    }
  }
  if (noPrompt && !machineStart) {
    options.error = "/N";
  } else if (machineStart) {
    options.mode = noPrompt ? StartMode::kMachineStartNoPrompt : StartMode::kMachineStart;
  }
  return options;
}

}  // namespace shell
