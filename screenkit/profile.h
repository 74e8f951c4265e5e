#pragma once
// Where the four programs' screen kits differ: one profile per program, plain data.
// What a program's kit lacks altogether (the corrector has no menus, the installer no
// EnterDigits, ...) is simply never called by that program.

#include <cstdint>

#include "platform/services.h"

namespace screenkit {

// The clock that the clock line shows: the PC clock, or the demo's simulated one.
// The clock line reads it only while it is enabled.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual platform::Date Date() = 0;
  virtual platform::Time Time() = 0;
  // Called when the shown second changes, before anything is drawn (the demo keeps its
  // simulated date there).
  virtual void OnNewSecond() {}
};

// The PC clock itself; it keeps no state, so one serves every program.
ClockSource& PcClock();

enum class FatalStyle : uint8_t {
  kWriteAndWaitKeyOrClick,  // calculator
  kErrorMessage,            // installer
  kMessageWaitKey,          // corrector
};

enum class CloseStyle : uint8_t {
  kWholeRectangle,    // clears left..right+2, top..bottom+1
  kInstallerShifted,  // clears the current window first, then left+1..right+2, top+1..bottom+1
};

struct KitProfile {
  uint8_t menuSize = 10;  // items a menu can hold
  bool clearWindowBeforeVerticalMenu = false;
  bool menuStartsAtDefault = false;  // false: at item 1; true: at MenuDefault
  bool menuResetsPressCount = true;  // clicks made before a menu opens do not count
  bool clockLineInWaits = true;      // the kit's waits call UpdateClockLine
  bool horizontalMouse = true;       // MouseHitTest counts left/right (not only up/down)
  bool horizontalMenus = true;       // false: RunMenu always lays its items out vertically
  bool shadowAlwaysDrawn = false;    // OpenFramedWindow ignores its "without shadow"
  CloseStyle closeStyle = CloseStyle::kWholeRectangle;
  FatalStyle fatalStyle = FatalStyle::kWriteAndWaitKeyOrClick;
  uint8_t fatalTextLimit = 255;
  // Not owned: the program that hands in its own clock keeps it alive while the kit runs.
  ClockSource* clock = &PcClock();
};

KitProfile CalculatorProfile();
KitProfile InstallerProfile();
KitProfile CorrectorProfile();
KitProfile DemoProfile(ClockSource& simulatedClock);

}  // namespace screenkit
