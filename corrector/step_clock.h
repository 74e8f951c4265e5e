#pragma once
// Stepping the clock by a correction in seconds. The split of the correction and the carry
// arithmetic are pure functions; StepClock applies them to the clock of an environment.

#include <cstdint>

#include "corrector/environment.h"

namespace corrector {

// The correction split into whole parts, all with the sign of the correction.
struct ClockParts {
  int sign = 1;            // +1 when the correction is >= 0 (set forward), else -1
  int32_t days = 0;        // kDayLimit in magnitude at most
  int32_t hours = 0;       // -23..23
  int32_t minutes = 0;     // -59..59
  int32_t seconds = 0;     // -59..59
  int32_t hundredths = 0;  // -99..99
};

// Corrections beyond this many days cannot give a date the clock accepts; the split stops there,
// so the step asks for a date that is refused instead of overflowing.
constexpr int32_t kDayLimit = 1000000000;

// A date and time being stepped. Wider than the clock's fields, so that a date the clock refuses
// (day 40, year 2100) can be represented and then refused.
struct ClockValue {
  int32_t year = 1980, month = 1, day = 1, weekday = 0;
  int32_t hour = 0, minute = 0, second = 0, hundredths = 0;
};

inline bool operator==(const ClockValue& a, const ClockValue& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.weekday == b.weekday &&
         a.hour == b.hour && a.minute == b.minute && a.second == b.second &&
         a.hundredths == b.hundredths;
}
inline bool operator!=(const ClockValue& a, const ClockValue& b) { return !(a == b); }

// The clock's date and time as one value.
ClockValue ClockValueOf(const platform::Date& date, const platform::Time& time);

// Splits a correction into days, hours, minutes, seconds and hundredths, each truncated toward
// zero. The hundredths are the exact ones of the correction's decimal value (2.25 s gives 2 s
// and 25 hundredths), not one below it as a truncated binary rest would give.
ClockParts SplitCorrection(double correctionSeconds);

// Adds the parts from the smallest unit up, each with at most one carry in the direction of the
// sign. Going back from the first day of a month uses the month before (month 0 counting 31 days);
// only one month is carried, so a larger day part gives a date that does not exist.
ClockValue AddClockParts(const ClockValue& start, const ClockParts& parts);

// The last two seconds before midnight, in which a step never starts.
bool NearMidnight(const platform::Time& time);

// The step decision: the delay correction alone never steps the clock.
bool ClockStepDue(double correctionSeconds, double delayCorrection);

// Splits the correction, waits out the last two seconds before midnight, reads the clock, adds the
// parts and sets the clock (refusals are ignored). Gives the new date and time; its weekday is
// the one read, not updated.
ClockValue StepClock(double correctionSeconds, Environment& env);

}  // namespace corrector
