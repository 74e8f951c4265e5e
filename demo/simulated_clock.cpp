#include "demo/demo_state.h"

namespace demo {

DemoState demoState;

namespace {

corrector::ClockValue ClockValueAt(const SimulatedDate& date, const platform::Time& time) {
  return corrector::ClockValueOf(platform::Date{date.year, date.month, date.day, 0}, time);
}

SimulatedDate DateOf(const corrector::ClockValue& v) {
  return SimulatedDate{static_cast<uint16_t>(v.year), static_cast<uint16_t>(v.month),
                       static_cast<uint16_t>(v.day)};
}

}  // namespace

SimulatedReading ReadSimulatedClock(const SimulatedDate& date, const platform::Time& systemTime,
                                    double offsetSeconds) {
  const corrector::ClockValue start = ClockValueAt(date, systemTime);
  corrector::ClockParts parts = corrector::SplitCorrection(offsetSeconds);

  SimulatedReading reading;
  reading.value = corrector::AddClockParts(start, parts);
  // The same addition without the whole days tells whether the hour itself carried.
  parts.days = 0;
  const corrector::ClockValue sameDay = corrector::AddClockParts(start, parts);
  reading.dayCarry =
      sameDay.day != start.day || sameDay.month != start.month || sameDay.year != start.year;
  return reading;
}

SimulatedDate AdvancedDate(SimulatedDate date, uint16_t days) {
  corrector::ClockParts parts;
  parts.days = days;
  return DateOf(corrector::AddClockParts(ClockValueAt(date, platform::Time{}), parts));
}

void UpdateSimulatedClock() {
  platform::Time time = platform::GetSystemTime();
  while (corrector::NearMidnight(time)) time = platform::GetSystemTime();
  const SimulatedReading reading =
      ReadSimulatedClock(demoState.simulatedDate, time, demoState.clockOffset);
  const corrector::ClockValue& v = reading.value;
  demoState.dayCarry = reading.dayCarry;
  demoState.simulatedTime =
      platform::Time{static_cast<uint16_t>(v.hour), static_cast<uint16_t>(v.minute),
                     static_cast<uint16_t>(v.second), static_cast<uint16_t>(v.hundredths)};
  if (demoState.dateStoreEnabled) demoState.simulatedDate = DateOf(v);
}

void AdvanceSimulatedDate(uint16_t days) {
  demoState.simulatedDate = AdvancedDate(demoState.simulatedDate, days);
}

platform::Date SimulatedDateToday() {
  const SimulatedDate& date = demoState.simulatedDate;
  return platform::Date{date.year, date.month, date.day, demoState.simulatedWeekday};
}

platform::Time SimulatedTimeNow() {
  UpdateSimulatedClock();
  return demoState.simulatedTime;
}

// Once the new date is kept, a carry that lasts must not add a second day.
void KeepCarriedDate() { demoState.dateStoreEnabled = !demoState.dayCarry; }

std::optional<int64_t> ElapsedMinutesUnchecked(const common::Moment& later,
                                               const common::Moment& earlier) {
  const std::optional<int64_t> minutes = common::ElapsedMinutesAcrossYearEnd(later, earlier);
  if (minutes) return minutes;
  return common::MinuteOfYear(later) - common::MinuteOfYear(earlier);
}

uint16_t RandomFileSize() {
  demoState.randomSeed = demoState.randomSeed * 134775813u + 1u;
  return static_cast<uint16_t>((uint64_t{demoState.randomSeed} * 30000u) >> 32);
}

}  // namespace demo
