#include "common/number_text.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace common {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(NumberText, WholeNumberRoundsHalvesAwayFromZero) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {0.4, "0"},
      {0.5, "1"},
      {-0.5, "-1"},
      {2.5, "3"},
      {-2.5, "-3"},
      {3.5, "4"},
      {-0.4, "0"},
      {0.49999999999999994, "0"},  // the largest double below a half
      {1.4999999999, "1"},
      {20.0, "20"},
      {-3600.0, "-3600"},
      {46080.0, "46080"},
      {571679.5, "571680"},
      {9007199254740993.0, "9007199254740992"},  // nearest double, written exactly
      {1e20, "100000000000000000000"},
      {-1.7e38, "-169999999999999998061923293023115935744"},
      {std::ldexp(1.0, 70), "1180591620717411303424"},
      {kNaN, "NaN"},
      {kInf, "Inf"},
      {-kInf, "-Inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WholeNumberText(c.value), c.text);
  }
}

TEST(NumberText, FixedDecimals) {
  struct Case {
    double value;
    uint8_t decimals;
    const char* text;
  };
  const Case cases[] = {
      {2.0565, 3, "2.057"},  // the double lies just above 2.0565
      {2.0564999, 3, "2.056"},
      {3.5, 1, "3.5"},
      {-0.2, 1, "-0.2"},
      {0.0, 3, "0.000"},
      {-0.0, 2, "0.00"},
      {-0.0004, 3, "0.000"},  // rounds to zero: no minus sign
      {-0.0005, 3, "-0.001"},
      {0.125, 2, "0.13"},  // an exact half rounds away from zero
      {-0.125, 2, "-0.13"},
      {0.15, 1, "0.1"},  // the double lies below 0.15
      {2.675, 2, "2.67"},
      {0.01, 2, "0.01"},
      {0.999, 2, "1.00"},  // carry through the point
      {-9.9996, 3, "-10.000"},
      {5.0, 1, "5.0"},
      {1440.0 * 0.01, 3, "14.400"},
      {123.456, 0, "123"},
      {1e-300, 3, "0.000"},
      {std::numeric_limits<double>::denorm_min(), 5, "0.00000"},
      {1.0 / 3.0, 20, "0.33333333333333331483"},
      {1e16, 2, "10000000000000000.00"},
      {kNaN, 3, "NaN"},
      {-kInf, 1, "-Inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with " + std::to_string(c.decimals) + " decimals");
    EXPECT_EQ(FixedDecimalsText(c.value, c.decimals), c.text);
  }
}

TEST(NumberText, LargestDoubleIsWrittenInFull) {
  const std::string text = WholeNumberText(std::numeric_limits<double>::max());
  EXPECT_EQ(text.size(), 309u);
  EXPECT_EQ(text.substr(0, 17), "17976931348623157");
  const std::string many = FixedDecimalsText(-std::numeric_limits<double>::max(), 255);
  EXPECT_EQ(many.size(), 1u + 309u + 1u + 255u);
  EXPECT_EQ(many.substr(many.size() - 256), "." + std::string(255, '0'));
}

TEST(NumberText, Integers) {
  EXPECT_EQ(IntegerText(0), "0");
  EXPECT_EQ(IntegerText(10), "10");
  EXPECT_EQ(IntegerText(-42), "-42");
  EXPECT_EQ(IntegerText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(IntegerText(std::numeric_limits<int64_t>::max()), "9223372036854775807");
  EXPECT_EQ(UnsignedText(0), "0");
  EXPECT_EQ(UnsignedText(65535), "65535");
  EXPECT_EQ(UnsignedText(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
}

TEST(NumberText, RealToInt64ConvertsOnlyWhatFits) {
  struct Case {
    const char* name;
    double value;
    bool fits;
    int64_t result;
  };
  const Case cases[] = {
      {"zero", 0.0, true, 0},
      {"truncates toward zero", 2.9, true, 2},
      {"negative truncates toward zero", -2.9, true, -2},
      {"minutes of a year", 527039.0, true, 527039},
      {"smallest int64", -0x1p63, true, std::numeric_limits<int64_t>::min()},
      {"largest double below 2^63", 0x1p63 - 1024.0, true, 9223372036854774784},
      {"2^63", 0x1p63, false, 0},
      {"below -2^63", -0x1p63 - 2048.0, false, 0},
      {"huge", 1e300, false, 0},
      {"NaN", kNaN, false, 0},
      {"infinity", kInf, false, 0},
      {"minus infinity", -kInf, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int64_t out = 77;
    EXPECT_EQ(RealToInt64(c.value, out), c.fits);
    EXPECT_EQ(out, c.fits ? c.result : 77);
  }
}

}  // namespace
}  // namespace common
