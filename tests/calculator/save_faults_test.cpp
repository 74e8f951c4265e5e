// The calculator's save at its regular end when the program dies between two file steps: the
// record on disk is the old one with its old stamp or the new one stamped at the save.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/calculator.h"
#include "platform/fault_injection.h"
#include "tests/calculator/scenario.h"
#include "tests/support/kill_sweep.h"

namespace calculator_test {
namespace {

namespace fault = platform::fault_injection;

using SaveFaults = CalculatorScenario;

constexpr char kClock[] = "1996-05-10 10:00:00.00";
constexpr char kInitialise[] = "r1o100000<Enter>o ";  // stage 1, the clock set to 10:00:00

TEST_F(SaveFaults, AKillAtAnyStepLeavesTheOldRecordOrTheNewOneStampedAtTheSave) {
  std::vector<uint8_t> before;
  uint32_t stampBefore = 0;
  const int killed = testing_support::SweepKills(
      [&] {
    WriteRecord(RecordBuilder().Stage(3).SetAt(1996, 3, 5, 8, 30));
    before = FileBytes();
    stampBefore = FileStamp();
      },
      [&] { return Run(kInitialise, kClock); },
      [&] {
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(FileStamp(), stampBefore);
  },
            [&](const platform::RunResult& result) {
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(SavedRecord().calibrationStage, 1);
    platform::Date date;
    platform::Time time;
    platform::UnpackStamp(FileStamp(), date, time);
    EXPECT_EQ(platform::FormatClockText(date, time).substr(0, 16), "1996-05-10 10:00");
  });
  // The open, the reopen, the write, the close and the commit inside it.
  EXPECT_GE(killed, 5);
}

}  // namespace
}  // namespace calculator_test
