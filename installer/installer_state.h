#pragma once
// The installer's own state, one struct per concern.

#include <cstdint>
#include <vector>

#include "installer/environment.h"
#include "platform/services.h"

namespace installer {

using platform::Text;

constexpr uint8_t kInstallFileCount = 7;

struct InstallerState {
  Text ProgramDir;  // ends with a backslash, e.g. "A:\"
  Text TargetDir;   // as entered, without one trailing backslash
  Text SourceDir;
  bool UpdateMode = false;
  bool SameDir = false;
  bool HideInfo = false;                        // start the corrector with /oa
  Text InstallFileList[kInstallFileCount + 1];  // numbered from 1
  Environment* env = nullptr;                   // the caller's, for the whole run
  Profile profile;
};

struct ReadmeState {
  std::vector<Text> ReadmeLines;  // numbered from 1; entry 0 unused
  int16_t ReadmeLineCount = 0;
  int16_t NextReadmeLine = 1;
};

extern InstallerState state;
extern ReadmeState readme;

// Resets the state for a program start; ProgramDir is the running program's directory.
void StartInstallerState(const Text& programDir, Environment& env, const Profile& profile);
void FillInstallFileList();

}  // namespace installer
