#pragma once
// The prompt's command line: through DOSKEY while it is resident (its keys, its lines kept in its
// memory from one command line to the next, its macros), else with DOS's line editing.

#include <functional>
#include <vector>

#include "shell/base/text_rules.h"

namespace shell {

// The commands to run for the line typed: one, or a macro's ($T parts them); Ctrl-C gives one
// empty line. `writePrompt` shows the prompt again when DOSKEY asks for it (after F7, F9).
std::vector<Text> ReadPromptLines(const std::function<void()>& writePrompt);

}  // namespace shell
