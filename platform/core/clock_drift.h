#pragma once
// The battery clock's drift through the year: S + A·cos(2π(d − 196)/365.25) seconds a day of
// true time, d the day of the year of the true time (1.0 at 1 January 00:00, with the hours as
// fractions, so a swing A > 0 peaks on 15 July of a common year). Pure rules, no host.

#include <cstdint>

namespace platform::internal {

constexpr double kSwingPeriodDays = 365.25;
constexpr double kSwingPeakDay = 196;

// What the drift adds to the PC clock over `spanMs` of true time that begins at the wall clock
// `fromMs`, in ms, floored; a negative span is the time up to `fromMs`, and gives what the drift
// added over it, negated. The swing is integrated in closed form (the cosine integrates to a
// sine), piece by piece between New Years, where d starts again at 1.
int64_t DriftOverMs(int64_t fromMs, int64_t spanMs, int64_t driftMsPerDay, int64_t swingMsPerDay);
// The drift's rate at the wall clock `atMs`, ms a day.
double DriftRateMsPerDay(int64_t atMs, int64_t driftMsPerDay, int64_t swingMsPerDay);

}  // namespace platform::internal
