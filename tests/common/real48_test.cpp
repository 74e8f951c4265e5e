#include "common/real48.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace common {
namespace {

std::string Hex(const Real48Bytes& bytes) {
  std::string text;
  char part[4];
  for (uint8_t byte : bytes) {
    std::snprintf(part, sizeof part, "%02X ", byte);
    text += part;
  }
  text.pop_back();
  return text;
}

constexpr Real48Bytes kLargest{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
constexpr Real48Bytes kLargestNegative{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr Real48Bytes kZero{};

struct ExactCase {
  const char* name;
  double value;
  Real48Bytes bytes;
};

// Values that Real48 holds exactly: both directions give the other side.
TEST(Real48, ExactValuesBothWays) {
  const double smallest = std::ldexp(1.0, -128);
  const double largest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
  const ExactCase cases[] = {
      {"zero", 0.0, kZero},
      {"one", 1.0, {0x81, 0, 0, 0, 0, 0}},
      {"minus one", -1.0, {0x81, 0, 0, 0, 0, 0x80}},
      {"1440", 1440.0, {0x8B, 0, 0, 0, 0, 0x34}},
      {"one half", 0.5, {0x80, 0, 0, 0, 0, 0}},
      {"minus 3600", -3600.0, {0x8C, 0, 0, 0, 0, 0xE1}},
      {"one plus the last fraction bit", 1.0 + std::ldexp(1.0, -39), {0x81, 1, 0, 0, 0, 0}},
      {"smallest magnitude, exponent byte 1", smallest, {0x01, 0, 0, 0, 0, 0}},
      {"largest magnitude, exponent byte 255", largest, kLargest},
      {"largest negative", -largest, kLargestNegative},
  };
  for (const ExactCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Hex(EncodeReal48(c.value)), Hex(c.bytes));
    EXPECT_EQ(DecodeReal48(c.bytes), c.value);
  }
}

TEST(Real48, OneHundredthRoundsItsFraction) {
  const Real48Bytes bytes{0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23};
  EXPECT_EQ(Hex(EncodeReal48(0.01)), Hex(bytes));
  EXPECT_NEAR(DecodeReal48(bytes), 0.01, 0.01 * std::ldexp(1.0, -40));
}

TEST(Real48, ExponentByteZeroIsZeroWhateverFollows) {
  const Real48Bytes patterns[] = {
      {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x80},
      {0x00, 0x12, 0x34, 0x56, 0x78, 0x9A},
  };
  for (const Real48Bytes& bytes : patterns) {
    SCOPED_TRACE(Hex(bytes));
    EXPECT_EQ(DecodeReal48(bytes), 0.0);
  }
}

struct EncodeCase {
  const char* name;
  double value;
  Real48Bytes bytes;
};

TEST(Real48, RoundingCarryAndLimits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double smallest = std::ldexp(1.0, -128);
  const EncodeCase cases[] = {
      {"half of the last bit rounds away", 1.0 + std::ldexp(1.0, -40), {0x81, 1, 0, 0, 0, 0}},
      {"below half of the last bit rounds down", 1.0 + std::ldexp(1.0, -41), {0x81, 0, 0, 0, 0, 0}},
      {"fraction carry moves into the exponent", 2.0 - std::ldexp(1.0, -42), {0x82, 0, 0, 0, 0, 0}},
      {"negative carry keeps the sign", -(2.0 - std::ldexp(1.0, -42)), {0x82, 0, 0, 0, 0, 0x80}},
      {"just below the smallest rounds up to it",
       smallest * (1.0 - std::ldexp(1.0, -45)),
       {0x01, 0, 0, 0, 0, 0}},
      {"half the smallest underflows", smallest / 2, kZero},
      {"tiny double underflows", 1e-300, kZero},
      {"smallest denormal double underflows", std::numeric_limits<double>::denorm_min(), kZero},
      {"negative zero is six zero bytes", -0.0, kZero},
      {"2^127 is clamped", std::ldexp(1.0, 127), kLargest},
      {"just below 2^127 rounds up and is clamped", std::ldexp(1.0, 127) * (1 - 1e-15), kLargest},
      {"huge double is clamped", 1e300, kLargest},
      {"huge negative is clamped with its sign", -1e300, kLargestNegative},
      {"infinity is clamped", inf, kLargest},
      {"minus infinity is clamped", -inf, kLargestNegative},
      {"NaN becomes zero", nan, kZero},
  };
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Hex(EncodeReal48(c.value)), Hex(c.bytes));
  }
}

// Every byte pattern decodes to a finite double that encodes back to the same pattern (or, for
// exponent byte 0, to six zero bytes).
TEST(Real48, RandomBytesRoundTrip) {
  std::mt19937 random(4711);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 20000; ++i) {
    Real48Bytes bytes;
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(random));
    if (i % 50 == 0) bytes[0] = 0;
    SCOPED_TRACE(Hex(bytes));
    const double value = DecodeReal48(bytes);
    ASSERT_TRUE(std::isfinite(value));
    ASSERT_EQ(Hex(EncodeReal48(value)), Hex(bytes[0] == 0 ? kZero : bytes));
  }
}

// Any double in range comes back within half a unit of the 40-bit significand.
TEST(Real48, RandomDoublesComeBackWithinHalfAUnit) {
  std::mt19937_64 random(1996);
  std::uniform_real_distribution<double> significand(1.0, 2.0);
  std::uniform_int_distribution<int> exponent(-128, 126);
  for (int i = 0; i < 20000; ++i) {
    const int k = exponent(random);
    double value = std::ldexp(significand(random), k);
    if (i % 2) value = -value;
    SCOPED_TRACE(value);
    const double back = DecodeReal48(EncodeReal48(value));
    ASSERT_LE(std::fabs(back - value), std::ldexp(1.0, k - 40));
    ASSERT_EQ(std::signbit(back), std::signbit(value));
  }
}

}  // namespace
}  // namespace common
