#include "installer/installer_state.h"

namespace installer {

InstallerState state;
ReadmeState readme;

void StartInstallerState(const Text& programDir, Environment& env, const Profile& profile) {
  state.ProgramDir = programDir.substr(0, 67);
  state.TargetDir.clear();
  state.SourceDir.clear();
  state.UpdateMode = false;
  state.SameDir = false;
  state.HideInfo = false;
  state.env = &env;
  state.profile = profile;
  readme = ReadmeState{};
}

void FillInstallFileList() {
  static const char* const kNames[kInstallFileCount] = {
      "IC.DAT",      "INSTALLT.EXE", "DEMOTW.EXE",  "TAKTWERK.EXE",
      "JUSTAKT.EXE", "JUSTAKT.ICO",  "LIESMICH.TXT"};
  for (uint8_t i = 1; i <= kInstallFileCount; ++i) state.InstallFileList[i] = kNames[i - 1];
}

}  // namespace installer
