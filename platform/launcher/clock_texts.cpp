// The texts of the machine's clocks on the launcher's command line: the PC clock as
// "YYYY-MM-DD HH:MM:SS.hh" (--clock and pc clock set take it, pc clock prints it), seconds and
// spans; pure, so dosrun's host half shares them.

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/core/civil_calendar.h"
#include "platform/launcher.h"

namespace platform {

bool ParseClockText(const std::string& text, Date& date, Time& time) {
  // "YYYY-MM-DD HH:MM:SS" with an optional ".hh"
  static const char kShape[] = "dddd-dd-dd dd:dd:dd.dd";
  if (text.size() != 19 && text.size() != 22) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  auto number = [&text](size_t pos, size_t length) { return std::stoi(text.substr(pos, length)); };
  int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
  int hundredths = text.size() == 22 ? number(20, 2) : 0;
  if (!internal::ValidDate(year, month, day) ||
      !internal::ValidTime(hour, minute, second, hundredths))
    return false;
  date.year = static_cast<uint16_t>(year);
  date.month = static_cast<uint16_t>(month);
  date.day = static_cast<uint16_t>(day);
  date.weekday = internal::WeekdayOf(internal::DaysFromCivil(year, month, day));
  time.hour = static_cast<uint16_t>(hour);
  time.minute = static_cast<uint16_t>(minute);
  time.second = static_cast<uint16_t>(second);
  time.hundredths = static_cast<uint16_t>(hundredths);
  return true;
}

bool ParseClockText(const std::string& text, int64_t& wallClockMs) {
  Date date;
  Time time;
  if (!ParseClockText(text, date, time)) return false;
  wallClockMs = internal::WallClockMs(date, time);
  return true;
}

std::string FormatClockText(const Date& date, const Time& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%02u", date.year, date.month,
                date.day, time.hour, time.minute, time.second, time.hundredths);
  return text;
}

namespace {

constexpr int64_t kMaxSecondsMs = 1000000LL * 1000;
constexpr int64_t kMaxDurationMs = 36600LL * 86400000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseSecondsText(const std::string& text, int64_t& ms) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t whole = 0;
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
    whole = whole * 10 + (text[i] - '0');
    if (whole * 1000 > kMaxSecondsMs) return false;
  }
  int64_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    size_t decimals = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++decimals) {
      if (decimals == 3) return false;
      fraction = fraction * 10 + (text[i] - '0');
    }
    if (decimals == 0) return false;
    for (; decimals < 3; ++decimals) fraction *= 10;
  }
  if (digits == 0 || i != text.size()) return false;
  ms = whole * 1000 + fraction;
  if (ms > kMaxSecondsMs) return false;
  if (negative) ms = -ms;
  return true;
}

std::string FormatSecondsText(int64_t ms) {
  const bool negative = ms < 0;
  const int64_t magnitude = negative ? -ms : ms;
  const int64_t hundredths = (magnitude + 5) / 10;
  std::string text = (negative && hundredths != 0) ? "-" : "+";
  const std::string fraction = std::to_string(hundredths % 100);
  text += std::to_string(hundredths / 100) + "." + (fraction.size() < 2 ? "0" : "") + fraction;
  return text;
}

bool ParseDurationText(const std::string& text, int64_t& ms) {
  static const struct {
    char unit;
    int64_t ms;
  } kUnits[] = {{'d', 86400000}, {'h', 3600000}, {'m', 60000}, {'s', 1000}};
  size_t i = 0;
  size_t nextUnit = 0;  // units come largest first, each once
  int64_t total = 0;
  if (text.empty()) return false;
  while (i < text.size()) {
    int64_t number = 0;
    size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
      number = number * 10 + (text[i] - '0');
      if (number > kMaxDurationMs / 1000) return false;
    }
    if (digits == 0 || i == text.size()) return false;
    size_t unit = nextUnit;
    while (unit < std::size(kUnits) && kUnits[unit].unit != text[i]) ++unit;
    if (unit == std::size(kUnits)) return false;
    if (number > kMaxDurationMs / kUnits[unit].ms) return false;
    total += number * kUnits[unit].ms;
    if (total > kMaxDurationMs) return false;
    nextUnit = unit + 1;
    ++i;
  }
  ms = total;
  return true;
}

}  // namespace platform
