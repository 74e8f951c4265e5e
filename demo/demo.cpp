#include "demo/demo.h"

#include "screenkit/kit.h"
#include "screenkit/menu.h"
#include "screenkit/profile.h"

namespace demo {

// This disk does not carry the walk-through yet: the program says so honestly and ends.
int DemoMain() {
  screenkit::StartKit(screenkit::DemoProfile(screenkit::ClockSource{}));
  platform::MouseReset();
  platform::SetVideoMode(3);
  platform::SetBackground(1);
  platform::SetTextWindow(1, 1, 80, 25);
  platform::ClearWindow();
  platform::SetForeground(15);
  screenkit::WriteCentered("Taktwerk-Demonstration", 40, 2);
  screenkit::OpenCyanWindow(1);
  platform::WriteLine(" Die Demonstration ist noch nicht Teil dieser Diskette.");
  platform::WriteLine();
  platform::WriteLine(" Mit INSTALLT.EXE k\x94nnen Sie Taktwerk installieren;");
  platform::WriteLine(" LIESMICH.TXT beschreibt die Programme.");
  screenkit::MessageBoxAnyKey("Ende", 7);
  platform::SetVideoMode(screenkit::kit.StartMode);
  return 0;
}

}  // namespace demo
