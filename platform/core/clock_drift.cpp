#include "platform/core/clock_drift.h"

#include <cmath>

#include "platform/core/civil_calendar.h"

namespace platform::internal {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Far inside int64, and beyond any drift of the clocks' range (a day a day for 10000 years).
constexpr double kLimitMs = 1e18;

// The constant part: exact, split by whole days so that the product stays far from overflowing.
int64_t ConstantOverMs(int64_t spanMs, int64_t driftMsPerDay) {
  const int64_t days = FloorDiv(spanMs, kMsPerDay);
  const int64_t rest = spanMs - days * kMsPerDay;
  return days * driftMsPerDay + FloorDiv(rest * driftMsPerDay, kMsPerDay);
}

int64_t YearStartMs(int64_t ms) {
  Date date;
  Time time;
  SplitWallClockMs(ms, date, time);
  return DaysFromCivil(date.year, 1, 1) * kMsPerDay;
}

// The swing's phase at `ms` of the year that begins at `yearStartMs`.
double Phase(int64_t ms, int64_t yearStartMs) {
  const double day = 1 + static_cast<double>(ms - yearStartMs) / kMsPerDay;
  return 2 * kPi * (day - kSwingPeakDay) / kSwingPeriodDays;
}

// ∫ A·cos(phase) over [fromMs, toMs], fromMs <= toMs, in ms.
double SwingOverMs(int64_t fromMs, int64_t toMs, int64_t swingMsPerDay) {
  double sines = 0;
  for (int64_t at = fromMs; at < toMs;) {
    const int64_t yearStart = YearStartMs(at);
    const int64_t nextYear = YearStartMs(yearStart + 366 * kMsPerDay + kMsPerDay / 2);
    const int64_t end = toMs < nextYear ? toMs : nextYear;
    sines += std::sin(Phase(end, yearStart)) - std::sin(Phase(at, yearStart));
    at = end;
  }
  return static_cast<double>(swingMsPerDay) * kSwingPeriodDays / (2 * kPi) * sines;
}

}  // namespace

int64_t DriftOverMs(int64_t fromMs, int64_t spanMs, int64_t driftMsPerDay, int64_t swingMsPerDay) {
  const int64_t constant = ConstantOverMs(spanMs, driftMsPerDay);
  if (swingMsPerDay == 0 || spanMs == 0) return constant;
  const double swing = spanMs > 0 ? SwingOverMs(fromMs, fromMs + spanMs, swingMsPerDay)
                                  : -SwingOverMs(fromMs + spanMs, fromMs, swingMsPerDay);
  const double floored = std::floor(swing);
  if (!(floored > -kLimitMs && floored < kLimitMs)) return constant;  // no clock comes near
  return constant + static_cast<int64_t>(floored);
}

double DriftRateMsPerDay(int64_t atMs, int64_t driftMsPerDay, int64_t swingMsPerDay) {
  return static_cast<double>(driftMsPerDay) +
         static_cast<double>(swingMsPerDay) * std::cos(Phase(atMs, YearStartMs(atMs)));
}

}  // namespace platform::internal
