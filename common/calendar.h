#pragma once
// Calendar and summer-time rules. Pure functions: no clock, no globals. The elapsed-minute rules
// answer "no value" where the programs stop with their error message.

#include <cstdint>
#include <optional>

#include "platform/services.h"

namespace common {

constexpr int64_t kMinutesPerDay = 1440;
constexpr int64_t kMinutesPerYear = 525600;  // 365 days

struct Moment {
  uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// The minute of a clock reading or a file stamp (seconds and below dropped).
Moment MomentOf(const platform::Date& date, const platform::Time& time);

// Every year divisible by 4 is a leap year (2000 and 2100 too); months outside 1..12 have 31 days.
uint16_t DaysInMonth(uint16_t year, uint16_t month);
int64_t MinuteOfYear(const Moment& moment);
// The corrector's rule: one year end at most. No value: the later moment lies before the earlier
// one within the same or an earlier year ("Fehler!").
std::optional<int64_t> ElapsedMinutesAcrossYearEnd(const Moment& later, const Moment& earlier);
// The calculator's rule: 525600 minutes per year between. No value where it stops (" Fehler").
std::optional<int64_t> ElapsedMinutesAcrossYears(const Moment& now, const Moment& setTime);
uint16_t SummerTimeEndMonth(uint16_t year);  // 9 up to 1995, 10 from 1996 on
// True when `day` is the month's last Sunday or later (weekday 0 = Sunday, n days in the month).
bool OnOrAfterLastSunday(uint16_t day, uint16_t weekday, uint16_t daysInMonth);
bool IsSummerTime(uint16_t year, uint16_t month, uint16_t day, uint16_t weekday);

}  // namespace common
