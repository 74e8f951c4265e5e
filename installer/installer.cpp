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
  CurrentFlowProfile() = FlowProfile{};
  platform::MouseReset();
  screenkit::kit.MenuDefault = 1;
  RunMainLoop(InstallerSteps());
  // A flow ran to its end.
  screenkit::OpenCyanWindow(1);
  screenkit::MessageBoxAnyKey("          Programm beenden", 7);
  platform::SetVideoMode(screenkit::kit.StartMode);
  return 0;
}

}  // namespace installer
