#pragma once
// What the calculator does to the world, and the few stated points in which the demo's copy of
// these screens differs (plain data). MachineEnvironment is the real program; the demo puts in its
// simulated clock and in-memory record and runs the same screens.

#include <cstdint>
#include <optional>

#include "common/calendar.h"
#include "common/correction_record.h"
#include "common/data_file.h"
#include "platform/services.h"

namespace calculator {

class Environment {
 public:
  virtual ~Environment() = default;
  // The clock the user sees: the clock line, the set time stamp, the elapsed minutes, the date
  // offered in the date field, the Sunday of the changeover notices.
  virtual platform::Date ClockDate() = 0;
  virtual platform::Time ClockTime() = 0;
  // The clock that the entered time is measured against (the deviation).
  virtual platform::Time SystemTime() = 0;
  // The entered time, `deviation` seconds from SystemTime when it was read.
  virtual void SetClockTime(const platform::Time& entered, double deviation) = 0;
  virtual void SetClockDate(uint16_t year, uint16_t month, uint16_t day) = 0;
  // "Wiederholen" moves the clock by `seconds`; false when the moved time cannot be had.
  virtual bool MoveClock(double seconds) = 0;
  // Minutes from the set time to now; no value ends the program with " Fehler".
  virtual std::optional<int64_t> ElapsedMinutes(const common::Moment& now,
                                                const common::Moment& setTime) = 0;
  // A failure is fatal.
  virtual common::CorrectionRecord OpenRecord() = 0;
  virtual void SaveRecord(const common::CorrectionRecord& record) = 0;
  // Leaving the main menu. Should it return, the program still ends with exit code 1.
  virtual void LeaveProgram() = 0;
};

// The machine the calculator runs on. TAKTWERK.DAT stays open from the start until the save.
class MachineEnvironment : public Environment {
 public:
  platform::Date ClockDate() override;
  platform::Time ClockTime() override;
  platform::Time SystemTime() override;
  // With 20 hundredths.
  void SetClockTime(const platform::Time& entered, double deviation) override;
  void SetClockDate(uint16_t year, uint16_t month, uint16_t day) override;
  bool MoveClock(double seconds) override;
  std::optional<int64_t> ElapsedMinutes(const common::Moment& now,
                                        const common::Moment& setTime) override;
  common::CorrectionRecord OpenRecord() override;
  // A failed step ends the program with its I/O error number.
  void SaveRecord(const common::CorrectionRecord& record) override;
  // The start-up video mode again, exit code 1.
  [[noreturn]] void LeaveProgram() override;

 private:
  common::DataFile dataFile_;
};

// A computed value whose magnitude exceeds `above` (or that is no number) is replaced by
// `value` before it is shown and checked.
struct Replacement {
  bool enabled = false;
  double above = 0;
  double value = 0;
};

// Where the calculator differs from the demo's copy of its screens: plain data.
struct Profile {
  uint8_t titleColumn = 10;
  bool checkFactorInterval = true;  // " Differenz muss >0 sein!" and the short-interval warning
  bool checkDelayCount = true;      // the stop at 0 corrections and the warning below 5
  Replacement factorReplacement;    // seconds per minute
  Replacement delayReplacement;     // seconds
};

Profile CalculatorScreens();
Profile DemoScreens();

}  // namespace calculator
