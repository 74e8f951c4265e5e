#include "screenkit/profile.h"

namespace screenkit {

namespace {

class SystemClock : public ClockSource {
 public:
  platform::Date Date() override { return platform::GetSystemDate(); }
  platform::Time Time() override { return platform::GetSystemTime(); }
};

}  // namespace

ClockSource& PcClock() {
  static SystemClock clock;
  return clock;
}

// Each profile sets only where it differs from the KitProfile defaults.

KitProfile CalculatorProfile() {
  KitProfile profile;
  profile.clearWindowBeforeVerticalMenu = true;
  return profile;
}

KitProfile InstallerProfile() {
  KitProfile profile;
  profile.menuSize = 6;
  profile.menuStartsAtDefault = true;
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

KitProfile DemoProfile(ClockSource& simulatedClock) {
  KitProfile profile;
  profile.menuStartsAtDefault = true;
  profile.menuResetsPressCount = false;  // an earlier click ends the menu at its first wait
  profile.clock = &simulatedClock;
  return profile;
}

}  // namespace screenkit
