#include "corrector/step_clock.h"

#include <cmath>
#include <limits>
#include <utility>

#include <gtest/gtest.h>

#include "tests/support/clock_values.h"

namespace corrector {
namespace {

using testing_support::ClockAt;

TEST(StepClock, ClockValuesAreEqualOnlyWhenEveryFieldIs) {
  const struct {
    const char* name;
    int32_t ClockValue::*field;
  } cases[] = {
      {"year", &ClockValue::year},     {"month", &ClockValue::month},
      {"day", &ClockValue::day},       {"weekday", &ClockValue::weekday},
      {"hour", &ClockValue::hour},     {"minute", &ClockValue::minute},
      {"second", &ClockValue::second}, {"hundredths", &ClockValue::hundredths},
  };
  const ClockValue original = ClockAt(1996, 5, 10, 14, 5, 0, 50);
  EXPECT_TRUE(original == ClockAt(1996, 5, 10, 14, 5, 0, 50));
  EXPECT_FALSE(original != ClockAt(1996, 5, 10, 14, 5, 0, 50));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClockValue changed = original;
    ++(changed.*c.field);
    EXPECT_FALSE(changed == original);
    EXPECT_TRUE(changed != original);
  }
}

TEST(StepClock, SplitsIntoWholePartsWithTheSignOfTheCorrection) {
  const struct {
    double seconds;
    ClockParts parts;  // sign, days, hours, minutes, seconds, hundredths
  } cases[] = {
      {0, {1, 0, 0, 0, 0, 0}},
      {-0.0, {1, 0, 0, 0, 0, 0}},
      {2.25, {1, 0, 0, 0, 2, 25}},
      {1.5, {1, 0, 0, 0, 1, 50}},
      {100, {1, 0, 0, 1, 40, 0}},
      {-675, {-1, 0, 0, -11, -15, 0}},
      {5400, {1, 0, 1, 30, 0, 0}},
      {90000, {1, 1, 1, 0, 0, 0}},
      {-90061.99, {-1, -1, -1, -1, -1, -99}},
      {86399.99, {1, 0, 23, 59, 59, 99}},
      {0.009, {1, 0, 0, 0, 0, 0}},  // below a hundredth: nothing
      {-0.004, {-1, 0, 0, 0, 0, 0}},
      {14.4057, {1, 0, 0, 0, 14, 40}},  // truncated, not rounded
      {3600.29, {1, 0, 1, 0, 0, 29}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    const ClockParts parts = SplitCorrection(c.seconds);
    EXPECT_EQ(parts.sign, c.parts.sign);
    EXPECT_EQ(parts.days, c.parts.days);
    EXPECT_EQ(parts.hours, c.parts.hours);
    EXPECT_EQ(parts.minutes, c.parts.minutes);
    EXPECT_EQ(parts.seconds, c.parts.seconds);
    EXPECT_EQ(parts.hundredths, c.parts.hundredths);
  }
}

TEST(StepClock, HugeAndBrokenCorrectionsStayBounded) {
  const double cases[] = {1e13,
                          -1e13,
                          1e30,
                          -1e43,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(),
                          8.64e13 - 1,
                          1e-300};
  for (double c : cases) {
    SCOPED_TRACE(c);
    const ClockParts parts = SplitCorrection(c);
    EXPECT_LE(std::abs(parts.days), kDayLimit);
    EXPECT_LE(std::abs(parts.hours), 23);
    EXPECT_LE(std::abs(parts.minutes), 59);
    EXPECT_LE(std::abs(parts.seconds), 59);
    EXPECT_LE(std::abs(parts.hundredths), 99);
    // Whatever the parts, the step yields no date the clock would accept from a year or more.
    const ClockValue result = AddClockParts(ClockAt(1996, 3, 10, 12, 0, 0, 0), parts);
    if (std::fabs(c) >= 1e13) {
      EXPECT_TRUE(result.day > 31 || result.day < 1) << ::testing::PrintToString(result);
    }
  }
  EXPECT_EQ(SplitCorrection(std::numeric_limits<double>::quiet_NaN()).days, 0);
}

TEST(StepClock, AddsThePartsWithOneCarryEach) {
  const struct {
    const char* name;
    double seconds;
    ClockValue start;
    ClockValue result;
  } cases[] = {
      {"+20 s over the year end", 20, ClockAt(1995, 12, 31, 23, 59, 50, 0),
       ClockAt(1996, 1, 1, 0, 0, 10, 0)},
      {"-10 s back into a leap February", -10, ClockAt(1996, 3, 1, 0, 0, 5, 0),
       ClockAt(1996, 2, 29, 23, 59, 55, 0)},
      {"-10 s back over the year end", -10, ClockAt(1996, 1, 1, 0, 0, 5, 0),
       ClockAt(1995, 12, 31, 23, 59, 55, 0)},
      {"+5400 s out of February 1995", 5400, ClockAt(1995, 2, 28, 23, 0, 0, 0),
       ClockAt(1995, 3, 1, 0, 30, 0, 0)},
      {"+2.25 s with a hundredths carry", 2.25, ClockAt(1996, 5, 10, 10, 0, 0, 80),
       ClockAt(1996, 5, 10, 10, 0, 3, 5)},
      {"-675 s", -675, ClockAt(1996, 5, 10, 10, 5, 10, 0), ClockAt(1996, 5, 10, 9, 53, 55, 0)},
      {"+90000 s in a leap February", 90000, ClockAt(1996, 2, 28, 22, 0, 0, 0),
       ClockAt(1996, 2, 29, 23, 0, 0, 0)},
      {"-0.4 s borrowing a second", -0.4, ClockAt(1996, 5, 10, 7, 52, 24, 20),
       ClockAt(1996, 5, 10, 7, 52, 23, 80)},
      {"+3600 s summer time", 3600, ClockAt(1996, 3, 31, 7, 0, 0, 0),
       ClockAt(1996, 3, 31, 8, 0, 0, 0)},
      {"-3600 s back over midnight into September", -3600, ClockAt(1996, 10, 1, 0, 30, 0, 0),
       ClockAt(1996, 9, 30, 23, 30, 0, 0)},
      {"+1 day from the last day of April", 86400, ClockAt(1996, 4, 30, 12, 0, 0, 0),
       ClockAt(1996, 5, 1, 12, 0, 0, 0)},
      {"-1 day from the first of May", -86400, ClockAt(1996, 5, 1, 12, 0, 0, 0),
       ClockAt(1996, 4, 30, 12, 0, 0, 0)},
      {"+40 days: one month carried", 40 * 86400.0, ClockAt(1996, 3, 10, 12, 0, 0, 0),
       ClockAt(1996, 4, 19, 12, 0, 0, 0)},
      {"+70 days: a day that does not exist", 70 * 86400.0, ClockAt(1996, 3, 10, 12, 0, 0, 0),
       ClockAt(1996, 4, 49, 12, 0, 0, 0)},
      {"-40 days back from March: too far for one month", -40 * 86400.0,
       ClockAt(1996, 3, 10, 12, 0, 0, 0), ClockAt(1996, 2, -1, 12, 0, 0, 0)},
      {"+1 day into a year the clock refuses", 86400, ClockAt(2099, 12, 31, 8, 0, 0, 0),
       ClockAt(2100, 1, 1, 8, 0, 0, 0)},
      {"0 s", 0, ClockAt(1996, 5, 10, 14, 5, 0, 0), ClockAt(1996, 5, 10, 14, 5, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClockValue result = AddClockParts(c.start, SplitCorrection(c.seconds));
    EXPECT_EQ(result, c.result);
  }
}

TEST(StepClock, NeverStartsInTheLastTwoSecondsBeforeMidnight) {
  const struct {
    platform::Time time;
    bool near;
  } cases[] = {
      {{23, 59, 58, 0}, true},   {{23, 59, 58, 30}, true}, {{23, 59, 59, 99}, true},
      {{23, 59, 57, 99}, false}, {{0, 0, 0, 0}, false},    {{23, 58, 59, 0}, false},
      {{22, 59, 59, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.time.hour) + ":" + std::to_string(c.time.minute) + ":" +
                 std::to_string(c.time.second) + "." + std::to_string(c.time.hundredths));
    EXPECT_EQ(NearMidnight(c.time), c.near);
  }
}

TEST(StepClock, TheDelayCorrectionAloneNeverSteps) {
  const struct {
    const char* name;
    double drift;
    double delay;
    bool step;
  } cases[] = {
      {"drift exactly 1.0", 1.0, 0.8, false},
      {"drift -1.2", -1.2, 0.8, true},
      {"drift 1.01", 1.01, 0.0, true},
      {"drift -1.0", -1.0, 0.8, false},
      {"no drift, large delay", 0.0, 25.0, false},
      {"summer hour", 3600.0, 0.8, true},
      {"winter hour against drift", -3600.0 + 0.5, 0.8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClockStepDue(c.drift + c.delay, c.delay), c.step);
  }
}

// A clock for StepClock: a script of times read, and what was set. Everything else is the
// machine's.
class FakeClock : public MachineEnvironment {
 public:
  FakeClock(std::vector<platform::Time> times, platform::Date date)
      : times_(std::move(times)), date_(date) {}

  platform::Time GetSystemTime() override {
    const platform::Time t = times_[std::min(reads, times_.size() - 1)];
    ++reads;
    return t;
  }
  platform::Date GetSystemDate() override { return date_; }
  void SetSystemTime(uint16_t h, uint16_t m, uint16_t s, uint16_t hh) override {
    ++setTimeCalls;
    setTime = {h, m, s, hh};
  }
  void SetSystemDate(uint16_t y, uint16_t m, uint16_t d) override {
    ++setDateCalls;
    setDate = {y, m, d, 0};
  }

  size_t reads = 0;
  int setTimeCalls = 0, setDateCalls = 0;
  platform::Time setTime;
  platform::Date setDate;

 private:
  std::vector<platform::Time> times_;
  platform::Date date_;
};

TEST(StepClock, WaitsOutMidnightThenStepsTheNewDay) {
  // The date is read after the wait, so it is already the new day's.
  FakeClock clock({{23, 59, 58, 30}, {23, 59, 59, 50}, {0, 0, 0, 10}}, {1996, 5, 11, 6});
  const ClockValue now = StepClock(14.3, clock);
  EXPECT_EQ(clock.reads, 3u);
  EXPECT_EQ(now, ClockAt(1996, 5, 11, 0, 0, 14, 40, 6));  // the weekday as read
  EXPECT_EQ(clock.setTimeCalls, 1);
  EXPECT_EQ(clock.setDateCalls, 1);
  EXPECT_EQ(clock.setTime.second, 14);
  EXPECT_EQ(clock.setTime.hundredths, 40);
  EXPECT_EQ(clock.setDate.day, 11);
}

TEST(StepClock, AnEnormousCorrectionSetsOnlyTheTime) {
  FakeClock clock({{10, 0, 0, 0}}, {1996, 5, 10, 5});
  StepClock(1e40, clock);
  EXPECT_EQ(clock.setTimeCalls, 1);
  EXPECT_EQ(clock.setDateCalls, 0);  // a day beyond the clock's fields is refused outright
}

}  // namespace
}  // namespace corrector
