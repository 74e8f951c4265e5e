#pragma once
// The demo's state: one in-memory record, the time of its last simulated correction and a
// simulated clock that runs with the PC clock but has its own date. Nothing here reaches a disk.

#include <cstdint>
#include <optional>

#include "common/calendar.h"
#include "common/correction_record.h"
#include "corrector/step_clock.h"
#include "platform/services.h"
#include "screenkit/profile.h"

namespace demo {

struct SimulatedDate {
  uint16_t year = 0, month = 0, day = 0;
};

struct DemoState {
  common::CorrectionRecord simulatedRecord;  // stands in for TAKTWERK.DAT
  common::Moment lastCorrectionStamp;        // stands in for the data file's stamp
  SimulatedDate simulatedDate;
  uint16_t simulatedWeekday = 0;  // 0 = Sunday; read once per pass, does not follow the date
  platform::Time simulatedTime;   // as last computed
  // Seconds the simulated clock is ahead of the PC clock (negative: behind).
  double clockOffset = 0;
  bool dateStoreEnabled = false;  // UpdateSimulatedClock may keep a date a day carry produced
  bool dayCarry = false;          // the last UpdateSimulatedClock crossed midnight
  bool HideInfo = false;          // "Ohne" in the installer: the corrector shows no information
  uint8_t startAttr = 7;          // the text attribute at program start
  uint32_t randomSeed = 0;        // the file sizes of the simulated copy
};

extern DemoState demoState;

// One reading of the simulated clock: the PC time moved by the offset on the simulated date,
// with the corrector's split and carry rules.
struct SimulatedReading {
  corrector::ClockValue value;
  bool dayCarry = false;  // the hour went above 23 or below 0
};
SimulatedReading ReadSimulatedClock(const SimulatedDate& date, const platform::Time& systemTime,
                                    double offsetSeconds);
// The date `days` later by the corrector's carry rules: only one month and one year are carried.
// The date comes by value: GCC 12 at -Os loses the store of `d = AdvancedDate(d, n)` when it is
// given the address of the very object it writes, and then drops the call as free of effects.
SimulatedDate AdvancedDate(SimulatedDate date, uint16_t days);

void UpdateSimulatedClock();
void AdvanceSimulatedDate(uint16_t days);
// The clock that the demo's clock line shows.
platform::Date SimulatedDateToday();
platform::Time SimulatedTimeNow();
void KeepCarriedDate();

class SimulatedClock : public screenkit::ClockSource {
 public:
  platform::Date Date() override { return SimulatedDateToday(); }
  platform::Time Time() override { return SimulatedTimeNow(); }
  void OnNewSecond() override { KeepCarriedDate(); }
};

// The corrector's elapsed-time rule without its stop: a later moment before the earlier one in
// the same year gives a negative count.
std::optional<int64_t> ElapsedMinutesUnchecked(const common::Moment& later,
                                               const common::Moment& earlier);

// A whole number from 0 to 29999.
uint16_t RandomFileSize();

}  // namespace demo
