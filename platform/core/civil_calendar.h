#pragma once
// The civil calendar of the emulated real-time clock (proleptic Gregorian): wall-clock values
// (no time zone) as ms since 1970-01-01 00:00, and back.

#include <cstdint>

#include "platform/services.h"

namespace platform::internal {

constexpr int64_t kMsPerDay = 86400000;

// Rounds towards minus infinity, so times before 1970 fall on the right day.
inline int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

int64_t DaysFromCivil(int year, int month, int day);  // days since 1970-01-01
uint16_t WeekdayOf(int64_t days);                     // of a day since 1970-01-01; 0 Sunday
int64_t WallClockMs(const Date& date, const Time& time);
void SplitWallClockMs(int64_t ms, Date& date, Time& time);  // weekday set from the date
// What DOS accepts: 1980-01-01..2099-12-31, existing days; h <= 23, m, s <= 59, hundredths <= 99.
bool ValidDate(int year, int month, int day);
bool ValidTime(int hour, int minute, int second, int hundredths);
// A key script's <Until>: how long from the wall clock `nowMs` until its time of day is
// `timeOfDayMs`. The next such moment counts when it comes within 12 hours (so 23:59:50 waits for
// 00:00:05); one further away has passed, as has the moment itself: 0.
int64_t MsUntilTimeOfDay(int64_t nowMs, uint32_t timeOfDayMs);

}  // namespace platform::internal
