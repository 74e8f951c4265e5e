// The PC clock as text, "YYYY-MM-DD HH:MM:SS.hh", as the launchers take it (--clock, pc clock
// set) and print it; pure, so dosrun's host half shares it.
#include <cstdio>

#include "platform/dos/civil_calendar.h"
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
  if (!internal::ValidDate(year, month, day) || !internal::ValidTime(hour, minute, second, hundredths))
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

std::string FormatClockText(const Date& date, const Time& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%02u", date.year, date.month,
                date.day, time.hour, time.minute, time.second, time.hundredths);
  return text;
}

}  // namespace platform
