#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "demo/demo_state.h"
#include "screenkit/kit.h"
#include "screenkit/profile.h"
#include "tests/support/clock_values.h"
#include "tests/support/test_machine.h"

namespace demo {
namespace {

using testing_support::ClockAt;

TEST(SimulatedClock, OffsetMovesTheTimeAndCarriesIntoTheDate) {
  struct Case {
    const char* name;
    SimulatedDate date;
    platform::Time time;
    double offset;
    corrector::ClockValue value;
    bool carry;
  };
  const Case cases[] = {
      {"no offset", {1996, 5, 10}, {14, 5, 0, 0}, 0, ClockAt(1996, 5, 10, 14, 5, 0, 0), false},
      {"30 s ahead",
       {1996, 5, 10},
       {14, 5, 40, 50},
       30,
       ClockAt(1996, 5, 10, 14, 6, 10, 50),
       false},
      {"hundredths", {1996, 5, 10}, {14, 5, 0, 80}, 1.25, ClockAt(1996, 5, 10, 14, 5, 2, 5), false},
      {"behind", {1996, 5, 10}, {14, 5, 0, 0}, -90, ClockAt(1996, 5, 10, 14, 3, 30, 0), false},
      {"past midnight", {1996, 2, 29}, {23, 59, 0, 0}, 120, ClockAt(1996, 3, 1, 0, 1, 0, 0), true},
      {"past new year", {1995, 12, 31}, {23, 0, 0, 0}, 3600, ClockAt(1996, 1, 1, 0, 0, 0, 0), true},
      {"back before midnight",
       {1996, 3, 1},
       {0, 0, 30, 0},
       -60,
       ClockAt(1996, 2, 29, 23, 59, 30, 0),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SimulatedReading reading = ReadSimulatedClock(c.date, c.time, c.offset);
    EXPECT_EQ(reading.value, c.value);
    EXPECT_EQ(reading.dayCarry, c.carry);
  }
}

TEST(SimulatedClock, AdvancedDateCarriesOneMonthAndYear) {
  struct Case {
    const char* name;
    SimulatedDate from;
    uint16_t days;
    SimulatedDate to;
  };
  const Case cases[] = {
      {"within the month", {1996, 5, 10}, 8, {1996, 5, 18}},
      {"leap February", {1996, 2, 28}, 8, {1996, 3, 7}},
      {"plain February", {1995, 2, 28}, 8, {1995, 3, 8}},
      {"year end", {1995, 12, 28}, 8, {1996, 1, 5}},
      {"last day", {1996, 4, 30}, 1, {1996, 5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SimulatedDate to = AdvancedDate(c.from, c.days);
    EXPECT_EQ(to.year, c.to.year);
    EXPECT_EQ(to.month, c.to.month);
    EXPECT_EQ(to.day, c.to.day);
  }
}

// The clock line's date across the simulated midnight and, later, the PC's midnight.
struct MidnightRecord {
  SimulatedDate beforeSimulatedMidnight, afterSimulatedMidnight, afterPcMidnight;
  std::string clockLine;
};
MidnightRecord midnight;

void KeepClockLineRunning(uint32_t ms) {
  for (uint32_t waited = 0; waited < ms; waited += 250) {
    platform::WaitMilliseconds(250);
    screenkit::UpdateClockLine();
  }
}

int MidnightProgram() {
  SimulatedClock clock;
  screenkit::StartKit(screenkit::DemoProfile(clock));
  demoState = DemoState{};
  demoState.simulatedDate = {1996, 5, 10};
  demoState.clockOffset = 60;  // the PC clock starts at 23:58:30
  demoState.dateStoreEnabled = true;
  screenkit::StartClockLine();
  midnight.beforeSimulatedMidnight = demoState.simulatedDate;
  KeepClockLineRunning(45000);  // simulated 00:00:15, PC 23:59:15
  midnight.afterSimulatedMidnight = demoState.simulatedDate;
  KeepClockLineRunning(60000);  // PC 00:00:15
  midnight.afterPcMidnight = demoState.simulatedDate;
  midnight.clockLine = platform::ScreenText();
  return 0;
}

TEST(SimulatedClock, TheSimulatedMidnightAddsOneDayOnly) {
  testing_support::TestMachine machine;
  const platform::RunResult result = platform::RunInProcess(
      machine.Options("C:\\DEMO\\DEMOTW.EXE", "", "1996-05-10 23:58:30"), MidnightProgram);
  ASSERT_EQ(result.exitCode, 0) << result.error;
  EXPECT_EQ(midnight.beforeSimulatedMidnight.day, 10);
  EXPECT_EQ(midnight.afterSimulatedMidnight.day, 11);
  EXPECT_EQ(midnight.afterPcMidnight.day, 11);
  EXPECT_EQ(midnight.afterPcMidnight.month, 5);
  std::istringstream lines(midnight.clockLine);
  std::string line;
  for (int row = 1; row <= 22; ++row) std::getline(lines, line);
  ASSERT_GE(line.size(), 32u);
  EXPECT_EQ(line.substr(12, 10), "11.05.1996");
  EXPECT_EQ(line.substr(24, 6), "00:01:");
}

TEST(SimulatedClock, ElapsedMinutesWithoutTheStop) {
  EXPECT_EQ(ElapsedMinutesUnchecked({1996, 5, 12, 14, 5}, {1996, 5, 10, 14, 5}), 2880);
  EXPECT_EQ(ElapsedMinutesUnchecked({1996, 1, 1, 0, 10}, {1995, 12, 31, 23, 50}), 20);
  // Where the corrector stops with "Fehler!", the demo goes on with the negative count.
  EXPECT_EQ(ElapsedMinutesUnchecked({1996, 5, 10, 14, 0}, {1996, 5, 10, 14, 5}), -5);
}

TEST(SimulatedClock, FileSizesStayBelow30000AndVary) {
  demoState = DemoState{};
  std::set<uint16_t> seen;
  for (int i = 0; i < 1000; ++i) {
    const uint16_t size = RandomFileSize();
    ASSERT_LT(size, 30000);
    seen.insert(size);
  }
  EXPECT_GT(seen.size(), 900u);
}

}  // namespace
}  // namespace demo
