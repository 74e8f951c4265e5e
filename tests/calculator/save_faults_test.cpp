// The calculator's save at its regular end when the program dies between two file steps: the
// record on disk is the old one with its old stamp or the new one stamped at the save.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/calculator.h"
#include "platform/fault_injection.h"
#include "tests/calculator/scenario.h"

namespace calculator_test {
namespace {

namespace fault = platform::fault_injection;

using SaveFaults = CalculatorScenario;

constexpr char kClock[] = "1996-05-10 10:00:00.00";
constexpr char kInitialise[] = "r1o100000<Enter>o ";  // stage 1, the clock set to 10:00:00

TEST_F(SaveFaults, AKillAtAnyStepLeavesTheOldRecordOrTheNewOneStampedAtTheSave) {
  bool completed = false;
  int killed = 0;
  for (int stop = 1; !completed; ++stop) {
    SCOPED_TRACE("killed before file step " + std::to_string(stop));
    ASSERT_LT(stop, 20) << "the save never completes";
    WriteRecord(RecordBuilder().Stage(3).SetAt(1996, 3, 5, 8, 30));
    const std::vector<uint8_t> before = FileBytes();
    const uint32_t stampBefore = FileStamp();
    fault::Clear();
    fault::StopBeforeStep(stop);
    const platform::RunResult result = Run(kInitialise, kClock);
    fault::Clear();
    completed = result.exitCode != fault::kExitKilled;
    if (completed) {
      EXPECT_EQ(result.exitCode, 0);
      EXPECT_EQ(SavedRecord().calibrationStage, 1);
      platform::Date date;
      platform::Time time;
      platform::UnpackStamp(FileStamp(), date, time);
      EXPECT_EQ(platform::FormatClockText(date, time).substr(0, 16), "1996-05-10 10:00");
    } else {
      ++killed;
      EXPECT_EQ(FileBytes(), before);
      EXPECT_EQ(FileStamp(), stampBefore);
    }
  }
  // The open, the reopen, the write, the close and the commit inside it.
  EXPECT_GE(killed, 5);
}

}  // namespace
}  // namespace calculator_test
