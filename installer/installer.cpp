#include "installer/installer.h"

#include "installer/installer_flow.h"
#include "screenkit/kit.h"
#include "screenkit/menu.h"
#include "screenkit/profile.h"

namespace installer {

int InstallerMain() {
  screenkit::StartKit(screenkit::InstallerProfile());  // records StartMode
  platform::SetVideoMode(3);
  platform::MouseReset();
  MachineEnvironment env;
  RunInstaller(env, InstallerPauses());
  platform::SetVideoMode(screenkit::kit.StartMode);
  return 0;
}

void RunInstaller(Environment& env, const Profile& profile) {
  StartInstallerState(platform::ProgramDir(), env, profile);
  screenkit::kit.MenuDefault = 1;
  RunMainLoop();
  // A flow ran to its end.
  ShowProgramEnd();
}

void ShowProgramEnd() {
  screenkit::OpenCyanWindow(screenkit::kCyanFlowWindow);
  screenkit::MessageBoxAnyKey("          Programm beenden", screenkit::kLightGrey);
}

}  // namespace installer
