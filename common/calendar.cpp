#include "common/calendar.h"

namespace common {

Moment MomentOf(const platform::Date& date, const platform::Time& time) {
  return Moment{date.year, date.month, date.day, time.hour, time.minute};
}

namespace {

bool DivisibleBy4(uint16_t year) { return year % 4 == 0; }

// Days of the months 1 .. month - 1. Month values beyond 12 come only from damaged records;
// they count 31 days each, so the sum stays bounded without running through them one by one.
int64_t DaysBeforeMonth(uint16_t year, uint16_t month) {
  const int64_t monthsBefore = month == 0 ? 0 : month - 1;
  int64_t days = 0;
  for (uint16_t m = 1; m <= monthsBefore && m <= 12; ++m) days += DaysInMonth(year, m);
  if (monthsBefore > 12) days += 31 * (monthsBefore - 12);
  return days;
}

}  // namespace

uint16_t DaysInMonth(uint16_t year, uint16_t month) {
  switch (month) {
    case 2: return DivisibleBy4(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
  }
}

int64_t MinuteOfYear(const Moment& moment) {
  return kMinutesPerDay * DaysBeforeMonth(moment.year, moment.month) +
         kMinutesPerDay * (int64_t{moment.day} - 1) + 60 * int64_t{moment.hour} + moment.minute;
}

std::optional<int64_t> ElapsedMinutesAcrossYearEnd(const Moment& later, const Moment& earlier) {
  int64_t d = MinuteOfYear(later) - MinuteOfYear(earlier);
  if (d >= 0) return d;
  if (later.year <= earlier.year) return std::nullopt;
  d += kMinutesPerYear;
  if (DivisibleBy4(earlier.year)) d += kMinutesPerDay;
  return d;
}

std::optional<int64_t> ElapsedMinutesAcrossYears(const Moment& now, const Moment& setTime) {
  int64_t d = MinuteOfYear(now) - MinuteOfYear(setTime);
  if (d < 0) {
    if (now.year <= setTime.year) return std::nullopt;
    if (DivisibleBy4(setTime.year)) d += kMinutesPerDay;
  }
  return d + (int64_t{now.year} - setTime.year) * kMinutesPerYear;
}

uint16_t SummerTimeEndMonth(uint16_t year) { return year <= 1995 ? 9 : 10; }

bool OnOrAfterLastSunday(uint16_t day, uint16_t weekday, uint16_t daysInMonth) {
  return int{daysInMonth} - int{day} + int{weekday} < 7;
}

bool IsSummerTime(uint16_t year, uint16_t month, uint16_t day, uint16_t weekday) {
  const uint16_t endMonth = SummerTimeEndMonth(year);
  const bool winter =
      (month == endMonth && OnOrAfterLastSunday(day, weekday, DaysInMonth(year, endMonth))) ||
      month > endMonth || month < 3 || (month == 3 && !OnOrAfterLastSunday(day, weekday, 31));
  return !winter;
}

}  // namespace common
