// The battery clock's drift through the year and its varying start-up loss, as pure rules: the
// closed form of the yearly swing against the rate summed minute by minute, its whole years and
// half years, spans across New Year and backwards; the loss's generator and its even spread.

#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "tests/support/screen_text.h"

namespace {

using platform::internal::DriftOverMs;
using platform::internal::DriftRateMsPerDay;
using platform::internal::kMsPerDay;

constexpr double kPi = 3.14159265358979323846;

int64_t WallMs(const char* text) { return testing_support::UtcSeconds(text) * 1000; }

// The drift's rate summed over the span's minutes, at each minute's middle: no closed form.
double SummedDriftMs(int64_t fromMs, int64_t spanMs, int64_t drift, int64_t swing) {
  const int64_t minuteMs = 60000;
  double sum = 0;
  for (int64_t at = 0; at < spanMs; at += minuteMs)
    sum += DriftRateMsPerDay(fromMs + at + minuteMs / 2, drift, swing) * minuteMs / kMsPerDay;
  return sum;
}

TEST(ClockDrift, TheClosedFormIsTheRateSummedOverTheSpan) {
  const struct {
    const char* from;
    int64_t days;
    int64_t drift, swing;
  } cases[] = {
      {"1996-07-01 00:00:00", 30, 0, 10000},       // about the peak
      {"1996-01-01 12:00:00", 20, -14400, 10000},  // about the low
      {"1996-12-01 00:00:00", 62, -10000, 5000},   // across New Year
      {"1995-12-31 18:00:00", 1, 2000, -86000},    // a negative swing, across New Year
      {"1996-04-10 09:00:00", 365, -10000, 4000},  // a year from April
      {"2100-02-20 00:00:00", 20, 0, 10000},       // 2100 has no 29 February
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + ", " + std::to_string(c.days) + " days");
    const int64_t from = WallMs(c.from);
    const int64_t span = c.days * kMsPerDay;
    EXPECT_NEAR(static_cast<double>(DriftOverMs(from, span, c.drift, c.swing)),
                SummedDriftMs(from, span, c.drift, c.swing), 2.0);
  }
}

TEST(ClockDrift, YearsAndHalfYearsOfTheSwing) {
  const int64_t drift = -10000, swing = 10000;
  // Whole years come to S·365.25 days: four of them (a leap year's round) to the ms, one to
  // within half a day of the swing, which d starting again at each New Year leaves.
  EXPECT_NEAR(static_cast<double>(
                  DriftOverMs(WallMs("1996-01-01 00:00:00"), 1461 * kMsPerDay, drift, swing)),
              drift * 1461.0, 20.0);
  EXPECT_NEAR(static_cast<double>(DriftOverMs(WallMs("1995-07-15 00:00:00"),
                                              kMsPerDay * 365 + kMsPerDay / 4, drift, swing)),
              drift * 365.25, swing / 2.0);
  // The half year about mid-July gains A·365.25/π days more than S alone, the half about
  // mid-January loses as much (less a bit for d's restart at New Year).
  const int64_t halfYear = kMsPerDay * 182 + kMsPerDay * 5 / 8;  // 182.625 days
  const double half = swing * 365.25 / kPi;
  EXPECT_NEAR(
      static_cast<double>(DriftOverMs(WallMs("1995-04-14 16:30:00"), halfYear, drift, swing)),
      drift * 182.625 + half, 2.0);
  EXPECT_NEAR(
      static_cast<double>(DriftOverMs(WallMs("1995-10-14 07:30:00"), halfYear, drift, swing)),
      drift * 182.625 - half, swing / 2.0);
}

TEST(ClockDrift, SpansAddUpAcrossNewYearAndBackwards) {
  const int64_t drift = -14400, swing = 7000;
  const int64_t december = WallMs("1996-12-01 06:00:00"), newYear = WallMs("1997-01-01 00:00:00");
  const int64_t february = WallMs("1997-02-01 00:00:00");
  const int64_t whole = DriftOverMs(december, february - december, drift, swing);
  const int64_t parts = DriftOverMs(december, newYear - december, drift, swing) +
                        DriftOverMs(newYear, february - newYear, drift, swing);
  EXPECT_LE(std::abs(whole - parts), 1);  // each is floored
  // A span backwards from a moment gives what the drift added up to it, negated.
  EXPECT_LE(std::abs(DriftOverMs(february, december - february, drift, swing) + whole), 1);
  // Without a swing the drift is exact: 10 days of -14.4 s.
  EXPECT_EQ(DriftOverMs(december, 10 * kMsPerDay, drift, 0), -144000);
  EXPECT_EQ(DriftOverMs(december, -kMsPerDay / 2, drift, 0), 7200);
}

TEST(ClockDrift, TheRateIsFastestInMidJulyAndSlowestInMidJanuary) {
  EXPECT_NEAR(DriftRateMsPerDay(WallMs("1995-07-15 00:00:00"), -1000, 10000), 9000, 0.01);
  EXPECT_NEAR(DriftRateMsPerDay(WallMs("1996-01-14 00:00:00"), -1000, 10000), -11000, 5);
  EXPECT_NEAR(DriftRateMsPerDay(WallMs("1995-04-14 16:30:00"), -1000, 10000), -1000, 1);
}

TEST(LossDraw, SplitMix64IsTheKnownSequence) {
  // The first values of splitmix64 from seed 0, as its authors' reference code gives them.
  EXPECT_EQ(platform::internal::SplitMix64At(0, 0), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(platform::internal::SplitMix64At(0, 1), 0x6E789E6AA1B965F4ULL);
  EXPECT_EQ(platform::internal::SplitMix64At(0, 2), 0x06C45D188009454FULL);
}

TEST(LossDraw, EachStartLosesAValueOfTheSpreadEvenly) {
  using platform::internal::StartUpLossMs;
  // 1.2 s ± 0.5 s: every value in 0.7 to 1.7 s, about as often below the middle as above it.
  int below = 0, above = 0;
  std::set<int64_t> seen;
  for (uint64_t position = 0; position < 20000; ++position) {
    const int64_t loss = StartUpLossMs(1200, 500, 1996, position);
    ASSERT_GE(loss, 700);
    ASSERT_LE(loss, 1700);
    below += loss < 1200;
    above += loss > 1200;
    seen.insert(loss);
  }
  EXPECT_NEAR(below, above, 400);
  EXPECT_GT(seen.size(), 990u);  // nearly all 1001 values in 20000 draws
  // A spread of 2 ms reaches all five values, its ends included.
  std::set<int64_t> small;
  for (uint64_t position = 0; position < 200; ++position)
    small.insert(StartUpLossMs(0, 2, 7, position));
  EXPECT_EQ(small, (std::set<int64_t>{-2, -1, 0, 1, 2}));
  // No spread: the loss itself; another seed, another life.
  EXPECT_EQ(StartUpLossMs(1200, 0, 1996, 5), 1200);
  int same = 0;
  for (uint64_t position = 0; position < 100; ++position)
    same += StartUpLossMs(1200, 500, 1, position) == StartUpLossMs(1200, 500, 2, position);
  EXPECT_LT(same, 5);
}

}  // namespace
