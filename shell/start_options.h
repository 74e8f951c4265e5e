#pragma once
// The interpreter's own command line (see shell.h). Pure rules.

#include <vector>

#include "platform/services.h"

namespace shell {

using platform::Text;

enum class StartMode { kPrompt, kMachineStart, kMachineStartNoPrompt, kOneLine, kUsage };

struct StartOptions {
  StartMode mode = StartMode::kPrompt;
  Text line;   // kOneLine: the command line, its words joined by single blanks
  Text error;  // not empty: the parameter that cannot be understood, e.g. "/X"
};

StartOptions ParseStartOptions(const std::vector<Text>& params);

}  // namespace shell
