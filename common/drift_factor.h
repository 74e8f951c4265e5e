#pragma once
// The record's drift factor is kept in seconds per minute of elapsed time and shown in seconds
// per day. Pure conversions, each done the way its screen has always done it: the product
// x * 60 * 24 rounds twice and x * 1440 once, so the two differ in the last bit for about a
// quarter of all factors, and a record or a screen compared byte for byte would tell.

#include "common/calendar.h"

namespace common {

constexpr int64_t kMinutesPerHour = 60;
constexpr int64_t kHoursPerDay = 24;

// Seconds per day of a factor, by one product (the factor step's new value).
constexpr double FactorPerDay(double secondsPerMinute) {
  return secondsPerMinute * static_cast<double>(kMinutesPerDay);
}
// The same by the hour, then the day (the factor change's value to edit).
constexpr double FactorPerDayByHours(double secondsPerMinute) {
  return secondsPerMinute * static_cast<double>(kMinutesPerHour) *
         static_cast<double>(kHoursPerDay);
}
// The factor of a value in seconds per day.
constexpr double FactorPerMinute(double secondsPerDay) {
  return secondsPerDay / static_cast<double>(kMinutesPerDay);
}

}  // namespace common
