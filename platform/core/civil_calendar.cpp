// The emulated real-time clock's calendar: proleptic Gregorian, so 2000 is a leap year and 2100
// is not (the programs keep their own every-fourth-year rule on top of it).
#include "platform/core/civil_calendar.h"

namespace platform::internal {

namespace {

bool IsGregorianLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInGregorianMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsGregorianLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

// Proleptic Gregorian calendar, counted in 400-year eras of 146097 days.
int64_t DaysFromCivil(int year, int month, int day) {
  int64_t y = year - (month <= 2 ? 1 : 0);
  int64_t era = FloorDiv(y, 400);
  int64_t yearOfEra = y - era * 400;
  int64_t monthFromMarch = (month + 9) % 12;
  int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

uint16_t WeekdayOf(int64_t days) {
  return static_cast<uint16_t>(days + 4 - FloorDiv(days + 4, 7) * 7);  // 1970-01-01: Thursday
}

int64_t WallClockMs(const Date& date, const Time& time) {
  return DaysFromCivil(date.year, date.month, date.day) * kMsPerDay +
         ((time.hour * 60 + time.minute) * 60 + time.second) * int64_t{1000} + time.hundredths * 10;
}

void SplitWallClockMs(int64_t ms, Date& date, Time& time) {
  int64_t days = FloorDiv(ms, kMsPerDay);
  int64_t msOfDay = ms - days * kMsPerDay;
  int64_t z = days + 719468;
  int64_t era = FloorDiv(z, 146097);
  int64_t dayOfEra = z - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
  int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  date.year = static_cast<uint16_t>(year);
  date.month = static_cast<uint16_t>(month);
  date.day = static_cast<uint16_t>(day);
  date.weekday = WeekdayOf(days);
  time.hour = static_cast<uint16_t>(msOfDay / 3600000);
  time.minute = static_cast<uint16_t>(msOfDay / 60000 % 60);
  time.second = static_cast<uint16_t>(msOfDay / 1000 % 60);
  time.hundredths = static_cast<uint16_t>(msOfDay / 10 % 100);
}

bool ValidDate(int year, int month, int day) {
  if (year < 1980 || year > 2099 || month < 1 || month > 12) return false;
  return day >= 1 && day <= DaysInGregorianMonth(year, month);
}

bool ValidTime(int hour, int minute, int second, int hundredths) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
         hundredths >= 0 && hundredths <= 99;
}

int64_t MsUntilTimeOfDay(int64_t nowMs, uint32_t timeOfDayMs) {
  const int64_t intoDay = nowMs - FloorDiv(nowMs, kMsPerDay) * kMsPerDay;
  const int64_t target = static_cast<int64_t>(timeOfDayMs);
  const int64_t ahead = target >= intoDay ? target - intoDay : target + kMsPerDay - intoDay;
  return ahead <= kMsPerDay / 2 ? ahead : 0;
}

}  // namespace platform::internal
