#pragma once
// The installer's own state, one struct per concern, and the seam through which the demo later
// runs the same screens without touching the machine.

#include <cstdint>
#include <vector>

#include "installer/check_list.h"
#include "platform/services.h"

namespace installer {

using platform::Text;

constexpr uint8_t kInstallFileCount = 7;
constexpr uint32_t kCopyBlockSize = 2048;

struct InstallerState {
  Text ProgramDir;  // ends with a backslash, e.g. "A:\"
  Text TargetDir;   // as entered, without one trailing backslash
  Text SourceDir;
  bool UpdateMode = false;
  bool SameDir = false;
  bool HideInfo = false;  // start the corrector with /oa
  Text InstallFileList[kInstallFileCount + 1];  // numbered from 1
  CheckList checkList;                          // IC.DAT as read from SourceDir
  uint8_t copyBuffer[kCopyBlockSize] = {};      // the one buffer of all copies
};

struct ReadmeState {
  std::vector<Text> ReadmeLines;  // numbered from 1; entry 0 unused
  int16_t ReadmeLineCount = 0;
  int16_t NextReadmeLine = 1;
};

extern InstallerState state;
extern ReadmeState readme;

// The steps of the flows that act on the machine. The installer's main loop calls them through
// this table; the demo hands in its own simulated steps and keeps every screen around them.
struct FlowSteps {
  void (*prepareTarget)();
  void (*copyProgramFiles)(uint8_t count);
  void (*createDataFile)();
  void (*updateAutoexec)();
};

// Resets the state for a program start; ProgramDir is the running program's directory.
void StartInstallerState(const Text& programDir);
void FillInstallFileList();

}  // namespace installer
