// The corrector's save when things go wrong: a failed step ends the run with its error number
// and leaves the old record with its old stamp; a kill at any step leaves the old record or the
// new one with the corrected clock's stamp, never the host's time.

#include <gtest/gtest.h>

#include <string>

#include "platform/fault_injection.h"
#include "tests/corrector/corrector_fixture.h"
#include "tests/support/kill_sweep.h"

namespace corrector_testing {
namespace {

namespace fault = platform::fault_injection;
using fault::FileStep;

constexpr char kStamp[] = "1996-03-05 07:45:00";
constexpr char kNow[] = "1996-03-06 07:52:10";
constexpr char kCorrected[] = "1996-03-06 07:52:24";  // the stamp of the step of 14.4 s

class CorrectorSaveFaults : public CorrectorRun {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { fault::Clear(); }
  void Reset() {
    fault::Clear();
    WriteRecord(testing_support::RecordBuilder()
                    .Stage(3)
                    .SetAt(1996, 3, 1, 0, 0)
                    .Count(3)
                    .Drift(14.0 / 1447)
                    .Delay(0.4),
                kStamp);
  }
  void ExpectOld() const {
    EXPECT_EQ(ReadRecord().correctionCount, 3);
    EXPECT_EQ(DataFileStamp(), kStamp);
  }
  void ExpectNew() const {
    EXPECT_EQ(ReadRecord().correctionCount, 4);
    EXPECT_EQ(DataFileStamp(), kCorrected);
  }
};

TEST_F(CorrectorSaveFaults, AFailedStepEndsWithItsErrorNumberAndTheOldRecordStays) {
  const struct {
    const char* name;
    FileStep step;
    int nth;  // the first open for writing is OpenDataFile's
    int error;
  } cases[] = {
      {"reopen refused", FileStep::kOpenForWriting, 2, platform::kAccessDenied},
      {"write refused", FileStep::kWrite, 1, platform::kDiskWriteError},
      {"close refused", FileStep::kClose, 2, platform::kDiskWriteError},
      {"the written file refused its place", FileStep::kCommit, 1, platform::kAccessDenied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    fault::RefuseStep(c.step, c.error, c.nth);
    const platform::RunResult result = Run({}, kNow);
    EXPECT_EQ(result.exitCode, c.error);
    EXPECT_NE(result.screen.find("Runtime error " + std::to_string(c.error) + "."),
              std::string::npos)
        << result.screen;
    ExpectOld();
  }
}

TEST_F(CorrectorSaveFaults, AFullDriveStillTakesTheRecordInPlace) {
  platform::SetDriveCapacity(machine.dir(), 'C', machine.ReadFile(kDataFile).size());
  EXPECT_EQ(Run({}, kNow).exitCode, 0);
  ExpectNew();
}

TEST_F(CorrectorSaveFaults, AKillAtAnyStepLeavesTheOldRecordOrTheNewOneWithItsStamp) {
  const int killed = testing_support::SweepKills(
      [this] { Reset(); }, [this] { return Run({}, kNow); }, [this] { ExpectOld(); },
      [this](const platform::RunResult& result) {
    EXPECT_EQ(result.exitCode, 0);
    ExpectNew();
      });
  // The open, the reopen, the write, the close and the commit inside it.
  EXPECT_GE(killed, 5);
}

}  // namespace
}  // namespace corrector_testing
