#include "screenkit/profile.h"

namespace screenkit {

KitProfile CalculatorProfile() {
  KitProfile profile;
  profile.menuSize = 10;
  profile.clearWindowBeforeVerticalMenu = true;
  profile.menuStartsAtDefault = false;
  profile.menuResetsPressCount = true;
  profile.clockLineInWaits = true;
  profile.horizontalMouse = true;
  profile.horizontalMenus = true;
  profile.shadowAlwaysDrawn = false;
  profile.closeStyle = CloseStyle::kWholeRectangle;
  profile.fatalStyle = FatalStyle::kWriteAndWaitKeyOrClick;
  profile.fatalTextLimit = 255;
  return profile;
}

KitProfile InstallerProfile() {
  KitProfile profile;
  profile.menuSize = 6;
  profile.clearWindowBeforeVerticalMenu = false;
  profile.menuStartsAtDefault = true;
  profile.menuResetsPressCount = true;
  profile.clockLineInWaits = false;  // the installer has no clock line
  profile.horizontalMouse = false;
  profile.horizontalMenus = false;
  profile.shadowAlwaysDrawn = true;
  profile.closeStyle = CloseStyle::kInstallerShifted;
  profile.fatalStyle = FatalStyle::kErrorMessage;
  profile.fatalTextLimit = 127;
  return profile;
}

KitProfile CorrectorProfile() {
  KitProfile profile;
  profile.clockLineInWaits = false;  // no clock line, no menus
  profile.fatalStyle = FatalStyle::kMessageWaitKey;
  profile.fatalTextLimit = 127;
  return profile;
}

KitProfile DemoProfile(const ClockSource& simulatedClock) {
  KitProfile profile;
  profile.menuSize = 10;
  profile.clearWindowBeforeVerticalMenu = false;
  profile.menuStartsAtDefault = true;
  profile.menuResetsPressCount = false;  // an earlier click ends the menu at its first wait
  profile.clockLineInWaits = true;
  profile.horizontalMouse = true;
  profile.horizontalMenus = true;
  profile.shadowAlwaysDrawn = false;
  profile.closeStyle = CloseStyle::kWholeRectangle;
  profile.clock = simulatedClock;
  return profile;
}

}  // namespace screenkit
