#pragma once
// What the calculator does to the world, behind function pointers, and the few stated points in
// which the demo's copy of these screens differs (plain data). The defaults are the real program;
// the demo puts in its simulated clock and in-memory record and runs the same screens.

#include <cstdint>
#include <optional>

#include "common/calendar.h"
#include "platform/services.h"

namespace calculator {

// The real program's actions (environment.cpp).
void SetClockToEnteredTime(const platform::Time& entered);  // with 20 hundredths
void SetClockDate(uint16_t year, uint16_t month, uint16_t day);
void OpenCalculatorDataFile();  // into calc.record and calc.dataFile; a failure is fatal
void SaveCalculatorDataFile();  // a failed step ends the program with its I/O error number
[[noreturn]] void LeaveCalculator();  // the start-up video mode again, exit code 1
void UndoClockCorrection();  // time_entry.cpp

struct Environment {
  // The clock the user sees: the clock line, the set time stamp, the elapsed minutes, the date
  // offered in the date field, the Sunday of the changeover notices.
  platform::Date (*clockDate)() = platform::GetSystemDate;
  platform::Time (*clockTime)() = platform::GetSystemTime;
  // The clock that the entered time is measured against (clockDeviation).
  platform::Time (*systemTime)() = platform::GetSystemTime;
  // Called with calc.clockDeviation already measured for `entered`.
  void (*setClockTime)(const platform::Time& entered) = SetClockToEnteredTime;
  void (*setClockDate)(uint16_t year, uint16_t month, uint16_t day) = SetClockDate;
  // "Wiederholen": takes the measured deviation off the clock again; may fail (stage 0, abort).
  void (*undoClockCorrection)() = UndoClockCorrection;
  // Minutes from the set time to now; no value ends the program with " Fehler".
  std::optional<int64_t> (*elapsedMinutes)(const common::Moment& now,
                                           const common::Moment& setTime) =
      common::ElapsedMinutesAcrossYears;
  void (*openRecord)() = OpenCalculatorDataFile;
  void (*saveRecord)() = SaveCalculatorDataFile;
  // Leaving the main menu. Should it return, the program still ends with exit code 1.
  void (*leaveProgram)() = LeaveCalculator;
};

// A computed value whose magnitude exceeds `above` (or that is no number) is replaced by
// `value` before it is shown and checked.
struct Replacement {
  bool enabled = false;
  double above = 0;
  double value = 0;
};

struct Variant {
  uint8_t titleColumn = 10;
  bool checkFactorInterval = true;  // " Differenz muss >0 sein!" and the short-interval warning
  bool checkDelayCount = true;      // the stop at 0 corrections and the warning below 5
  Replacement factorReplacement;    // seconds per minute
  Replacement delayReplacement;     // seconds
};

Variant CalculatorVariant();
Variant DemoVariant();

}  // namespace calculator
