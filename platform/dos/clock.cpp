// The PC clock: a wall clock without time zones. On the terminal front it is the host's UTC
// clock plus the machine's offset; headless it is virtual and moves only when the program waits,
// polls or reads it.

#include "platform/dos/civil_calendar.h"
#include "platform/machine/internal.h"
#include "platform/machine/machine_dir.h"

namespace platform {
namespace internal {

namespace {

constexpr int64_t kMsPerDay = 86400000;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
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
         ((time.hour * 60 + time.minute) * 60 + time.second) * int64_t{1000} +
         time.hundredths * 10;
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
  return day >= 1 && day <= DaysInMonth(year, month);
}

bool ValidTime(int hour, int minute, int second, int hundredths) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
         hundredths >= 0 && hundredths <= 99;
}

int64_t ClockNowMs() {
  RunState& run = TheMachine().run;
  if (run.headless) return run.virtualClockMs;
  return HostNowMs() + CurrentMachineState().clockOffsetMs;
}

void SetClockNowMs(int64_t ms) {
  RunState& run = TheMachine().run;
  if (run.headless) {
    run.virtualClockMs = ms;
    return;
  }
  CurrentMachineState().clockOffsetMs = ms - HostNowMs();
  SaveCurrentMachineState();
}

void AdvanceClockMs(int64_t ms) {
  RunState& run = TheMachine().run;
  if (run.headless && ms > 0) run.virtualClockMs += ms;
}

}  // namespace internal

namespace {

// Headless, each read of the clock lets 1 ms pass, so a loop that waits for the clock ends.
int64_t ReadClockMs() {
  internal::AdvanceClockMs(1);
  return internal::ClockNowMs();
}

}  // namespace

Date GetSystemDate() {
  Date date;
  Time time;
  internal::SplitWallClockMs(ReadClockMs(), date, time);
  return date;
}

Time GetSystemTime() {
  Date date;
  Time time;
  internal::SplitWallClockMs(ReadClockMs(), date, time);
  return time;
}

bool SetSystemDate(uint16_t year, uint16_t month, uint16_t day) {
  if (!internal::ValidDate(year, month, day)) return false;
  int64_t ms = internal::ClockNowMs();
  int64_t msOfDay = ms - internal::FloorDiv(ms, internal::kMsPerDay) * internal::kMsPerDay;
  internal::SetClockNowMs(internal::DaysFromCivil(year, month, day) * internal::kMsPerDay + msOfDay);
  return true;
}

bool SetSystemTime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t hundredths) {
  if (!internal::ValidTime(hour, minute, second, hundredths)) return false;
  Date date;
  Time oldTime;
  internal::SplitWallClockMs(internal::ClockNowMs(), date, oldTime);
  Time time;
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  time.hundredths = hundredths;
  internal::SetClockNowMs(internal::WallClockMs(date, time));
  return true;
}

uint32_t PackStamp(const Date& date, const Time& time) {
  uint32_t year = date.year >= 1980 ? date.year - 1980u : 0u;
  return ((year & 0x7Fu) << 25) | ((date.month & 0x0Fu) << 21) | ((date.day & 0x1Fu) << 16) |
         ((time.hour & 0x1Fu) << 11) | ((time.minute & 0x3Fu) << 5) | ((time.second / 2u) & 0x1Fu);
}

void UnpackStamp(uint32_t stamp, Date& date, Time& time) {
  date.year = static_cast<uint16_t>(1980 + (stamp >> 25));
  date.month = static_cast<uint16_t>((stamp >> 21) & 0x0F);
  date.day = static_cast<uint16_t>((stamp >> 16) & 0x1F);
  date.weekday = 0;
  time.hour = static_cast<uint16_t>((stamp >> 11) & 0x1F);
  time.minute = static_cast<uint16_t>((stamp >> 5) & 0x3F);
  time.second = static_cast<uint16_t>((stamp & 0x1F) * 2);
  time.hundredths = 0;
}

}  // namespace platform
