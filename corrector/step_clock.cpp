#include "corrector/step_clock.h"

#include <cmath>
#include <limits>

#include "common/calendar.h"

namespace corrector {

namespace {

constexpr int64_t kHundredthsPerSecond = 100;
constexpr int64_t kHundredthsPerMinute = 60 * kHundredthsPerSecond;
constexpr int64_t kHundredthsPerHour = 60 * kHundredthsPerMinute;
constexpr int64_t kHundredthsPerDay = 24 * kHundredthsPerHour;

// Whole hundredths of the correction, truncated toward zero, as the step's rules ask: the
// correction (drift factor times minutes, and the delay) is a real with any fraction, and what
// lies below a hundredth is cut off. A product within a rounding error of a whole number counts as
// that number. (The calculator rounds where it undoes a setting, calculator/rules.cpp: its
// deviation is a whole number of hundredths, which truncating its parts would keep.)
int64_t WholeHundredths(double hundredths) {
  double nearest = std::round(hundredths);
  double tolerance = 1e-9 * std::fmax(1.0, std::fabs(hundredths));
  double whole = std::fabs(hundredths - nearest) <= tolerance ? nearest : std::trunc(hundredths);
  return static_cast<int64_t>(whole);  // callers keep |hundredths| well inside int64
}

bool FitsClockField(int32_t value) { return value >= 0 && value <= 0xFFFF; }

}  // namespace

ClockValue ClockValueOf(const platform::Date& date, const platform::Time& time) {
  ClockValue value;
  value.year = date.year;
  value.month = date.month;
  value.day = date.day;
  value.weekday = date.weekday;
  value.hour = time.hour;
  value.minute = time.minute;
  value.second = time.second;
  value.hundredths = time.hundredths;
  return value;
}

ClockParts SplitCorrection(double correctionSeconds) {
  ClockParts parts;
  if (correctionSeconds != correctionSeconds)
    return parts;  // NaN; isnan misfires in some FPU emulations
  parts.sign = correctionSeconds >= 0 ? 1 : -1;

  const double limit = static_cast<double>(kDayLimit) * static_cast<double>(kHundredthsPerDay);
  double hundredths = correctionSeconds * 100.0;
  if (!(std::fabs(hundredths) < limit)) {
    parts.days = parts.sign * kDayLimit;
    return parts;
  }
  int64_t total = WholeHundredths(hundredths);
  parts.days = static_cast<int32_t>(total / kHundredthsPerDay);
  total %= kHundredthsPerDay;
  parts.hours = static_cast<int32_t>(total / kHundredthsPerHour);
  total %= kHundredthsPerHour;
  parts.minutes = static_cast<int32_t>(total / kHundredthsPerMinute);
  total %= kHundredthsPerMinute;
  parts.seconds = static_cast<int32_t>(total / kHundredthsPerSecond);
  parts.hundredths = static_cast<int32_t>(total % kHundredthsPerSecond);
  return parts;
}

ClockValue AddClockParts(const ClockValue& start, const ClockParts& parts) {
  const int s = parts.sign;
  ClockValue v = start;

  v.hundredths += parts.hundredths;
  if (v.hundredths > 99 || v.hundredths < 0) {
    v.second += s;
    v.hundredths -= 100 * s;
  }
  v.second += parts.seconds;
  if (v.second > 59 || v.second < 0) {
    v.minute += s;
    v.second -= 60 * s;
  }
  v.minute += parts.minutes;
  if (v.minute > 59 || v.minute < 0) {
    v.hour += s;
    v.minute -= 60 * s;
  }
  v.hour += parts.hours;
  if (v.hour > 23 || v.hour < 0) {
    v.day += s;
    v.hour -= 24 * s;
  }

  auto daysIn = [&v](int32_t month) -> int32_t {
    // Months outside 1..12 have 31 days; a value beyond 16 bits is no month either.
    if (!FitsClockField(v.year) || !FitsClockField(month)) return 31;
    return common::DaysInMonth(static_cast<uint16_t>(v.year), static_cast<uint16_t>(month));
  };
  int32_t n = daysIn(v.month);
  v.day += parts.days;
  if (v.day > n || v.day < 1) {
    v.month += s;
    if (s < 0) n = daysIn(v.month);
    v.day -= n * s;
  }
  if (v.month > 12 || v.month < 1) {
    v.year += s;
    v.month -= 12 * s;
  }
  return v;
}

bool NearMidnight(const platform::Time& time) {
  return time.hour == 23 && time.minute == 59 && time.second >= 58;
}

bool ClockStepDue(double correctionSeconds, double delayCorrection) {
  return std::fabs(correctionSeconds - delayCorrection) > 1.0;
}

ClockValue StepClock(double correctionSeconds, Environment& env) {
  // All real arithmetic before the clock is read: between reading and setting only whole-number
  // additions happen.
  const ClockParts parts = SplitCorrection(correctionSeconds);

  platform::Time time = env.GetSystemTime();
  while (NearMidnight(time)) time = env.GetSystemTime();
  const platform::Date date = env.GetSystemDate();

  const ClockValue start = ClockValueOf(date, time);
  const ClockValue result = AddClockParts(start, parts);

  // The time fields always come out in range; a date beyond the clock's 16-bit fields is one the
  // clock refuses, so it is not handed over at all.
  env.SetSystemTime(static_cast<uint16_t>(result.hour), static_cast<uint16_t>(result.minute),
                    static_cast<uint16_t>(result.second), static_cast<uint16_t>(result.hundredths));
  if (FitsClockField(result.year) && FitsClockField(result.month) && FitsClockField(result.day)) {
    env.SetSystemDate(static_cast<uint16_t>(result.year), static_cast<uint16_t>(result.month),
                      static_cast<uint16_t>(result.day));
  }
  return result;
}

}  // namespace corrector
