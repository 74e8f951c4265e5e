#include "installer/installer.h"

#include "installer/installer_flow.h"
#include "screenkit/kit.h"
#include "screenkit/menu.h"
#include "screenkit/profile.h"

namespace installer {

int InstallerMain() {
  screenkit::StartKit(screenkit::InstallerProfile());  // records StartMode
  platform::SetVideoMode(3);
  StartInstallerState(platform::ProgramDir());
  platform::MouseReset();
  screenkit::kit.MenuDefault = 1;
  RunMainLoop(InstallerSteps());
  // A flow ran to its end.
  ShowProgramEnd();
  platform::SetVideoMode(screenkit::kit.StartMode);
  return 0;
}

void ShowProgramEnd() {
  screenkit::OpenCyanWindow(1);
  screenkit::MessageBoxAnyKey("          Programm beenden", 7);
}

}  // namespace installer
