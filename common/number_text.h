#pragma once
// Numbers as the programs show them: decimal text without leading blanks. Reals are rounded
// from their exact binary value, halves away from zero. A result that rounds to zero carries no
// minus sign ("0", "0.000"). Every finite double gives its full digits (no exponent form); NaN
// gives "NaN" and the infinities "Inf" and "-Inf", so a text is always defined.

#include <cstdint>
#include <string>

namespace common {

// The nearest whole number: 2.5 gives "3", -2.5 gives "-3", 0.4 gives "0".
std::string WholeNumberText(double value);
// Exactly `decimals` digits after a full stop (none for 0): 2.0565 with 3 gives "2.057"
// (its nearest double lies above the half), -0.2 with 1 gives "-0.2".
std::string FixedDecimalsText(double value, uint8_t decimals);
std::string IntegerText(int64_t value);
std::string UnsignedText(uint64_t value);

// The value truncated toward zero, only when that fits an int64_t; false (out untouched) for
// NaN, infinities and values beyond the range. Convert no real to an integer without it.
bool RealToInt64(double value, int64_t& out);

}  // namespace common
