#include "common/drift_factor.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// Bit for bit: for 0.01 s/min (the demo's 14.4 sek/Tag) the factor change's value lies one bit
// below the factor step's, and a record saved from it would differ.
TEST(DriftFactor, EachScreenKeepsItsOwnProductToSecondsPerDay) {
  struct Case {
    const char* name;
    double perMinute, perDay, perDayByHours;
  };
  const Case cases[] = {
      {"0.01", 0.01, 14.4, 0x1.cccccccccccccp+3},
      {"2.057 a day", 0.00142857, 0x1.075063c5a2362p+1, 0x1.075063c5a2362p+1},
      {"55.576 a day", 0x1.3c2a0fc2a956ap-5, 0x1.bc9b2629be21dp+5, 0x1.bc9b2629be21cp+5},
      {"zero", 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FactorPerDay(c.perMinute), c.perDay);
    EXPECT_EQ(FactorPerDayByHours(c.perMinute), c.perDayByHours);
  }
}

TEST(DriftFactor, SecondsPerDayBackToTheFactor) {
  EXPECT_EQ(FactorPerMinute(14.4), 0.01);
  EXPECT_EQ(FactorPerMinute(5.678), 0x1.02697ea84cd2ap-8);
  EXPECT_EQ(FactorPerMinute(-0.2), -0x1.23456789abcdfp-13);
}

}  // namespace
}  // namespace common
