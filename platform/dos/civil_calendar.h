#pragma once
// Wall-clock values (no time zone) as ms since 1970-01-01 00:00, and back.

#include <cstdint>

#include "platform/services.h"

namespace platform::internal {

int64_t DaysFromCivil(int year, int month, int day);  // days since 1970-01-01
uint16_t WeekdayOf(int64_t days);                      // of a day since 1970-01-01; 0 Sunday
int64_t WallClockMs(const Date& date, const Time& time);
void SplitWallClockMs(int64_t ms, Date& date, Time& time);  // weekday set from the date
// What DOS accepts: 1980-01-01..2099-12-31, existing days; h <= 23, m, s <= 59, hundredths <= 99.
bool ValidDate(int year, int month, int day);
bool ValidTime(int hour, int minute, int second, int hundredths);

}  // namespace platform::internal
