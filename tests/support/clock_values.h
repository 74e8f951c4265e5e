#pragma once
// How gtest prints the corrector's ClockValue in a failure message. For tests that link the
// corrector.

#include <ostream>

#include "corrector/step_clock.h"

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
