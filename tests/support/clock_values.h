#pragma once
// The corrector's ClockValue in tests: built from its fields, and printed in failure messages.
// For tests that link the corrector.

#include <cstdint>
#include <ostream>

#include "corrector/step_clock.h"

namespace testing_support {

// The weekday comes last: the stepping carries it along unchanged.
inline corrector::ClockValue ClockAt(int32_t year, int32_t month, int32_t day, int32_t hour = 0,
                                     int32_t minute = 0, int32_t second = 0, int32_t hundredths = 0,
                                     int32_t weekday = 0) {
  corrector::ClockValue value;
  value.year = year;
  value.month = month;
  value.day = day;
  value.weekday = weekday;
  value.hour = hour;
  value.minute = minute;
  value.second = second;
  value.hundredths = hundredths;
  return value;
}

}  // namespace testing_support

namespace corrector {

// In the value's namespace, where gtest looks for it. Plain numbers: a stepped value may hold a
// day or month no calendar has.
inline void PrintTo(const ClockValue& value, std::ostream* out) {
  const auto twoDigits = [out](int32_t number) {
    if (number >= 0 && number < 10) *out << '0';
    *out << number;
  };
  *out << value.year << "-" << value.month << "-" << value.day << " ";
  twoDigits(value.hour);
  *out << ":";
  twoDigits(value.minute);
  *out << ":";
  twoDigits(value.second);
  *out << ".";
  twoDigits(value.hundredths);
  *out << " (weekday " << value.weekday << ")";
}

}  // namespace corrector
