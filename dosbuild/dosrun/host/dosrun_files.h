#pragma once
// The host half's exchange with TWRUN.EXE and DOSBox.

#include <string>
#include <vector>

#include "dosbuild/dosrun/runner/script_item.h"

namespace dosrun {

// The key script of `pc run` (same tokens) as items for KEYS.BIN; false with the fault.
bool ScriptFromText(const std::string& keys, std::vector<ScriptItem>& items, std::string& error);
void WriteScript(const std::string& path, const std::vector<ScriptItem>& items);

// SCREEN.BIN as `pc run --screen` writes a screen: 25 lines of UTF-8, trailing blanks removed.
bool ReadScreen(const std::string& path, std::string& text);

// Runs DOSBox headless on `confPath` until TWRUN has written DONE into `controlDir` or DOSBox
// ends; then the exit status of RESULT.TXT. `timeoutStatus` after `timeoutSeconds`.
int RunDosBox(const std::string& confPath, const std::string& controlDir, int timeoutSeconds,
              int timeoutStatus);

}  // namespace dosrun
