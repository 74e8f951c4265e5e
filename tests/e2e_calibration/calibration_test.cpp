// A whole calibration as a user goes through it: the built corrector and calculator from the
// distribution disk on a PC driven by `pc`, over three weeks of PC days.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "common/correction_record.h"
#include "tests/support/records.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HostFileText;
using testing_support::TestMachine;

constexpr char kDataFile[] = "TAKTWERK/TAKTWERK.DAT";

class CalibrationRun : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_.MakeDir("TAKTWERK");
    for (const char* program : {"TAKTWERK.EXE", "JUSTAKT.EXE"}) {
      fs::copy_file(testing_support::DistDir() + "/" + program,
                    machine_.HostPath(std::string("TAKTWERK/") + program));
    }
    machine_.WriteFile(kDataFile, testing_support::RecordFileBytes(common::CorrectionRecord{}));
  }

  // Runs `pc` with the arguments as the shell sees them; gives the exit status.
  int Pc(const std::string& arguments) {
    const std::string command = testing_support::BuildDir() + "/pc --machine '" + machine_.dir() +
                                "' " + arguments + " >'" + machine_.dir() +
                                "/pc.out' 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A start of the PC: the clock as it then stands, the corrector from AUTOEXEC.BAT, and the
  // keys the user types into the calculator if it comes.
  int StartOfThePc(const std::string& clock, const std::string& keys) {
    EXPECT_EQ(Pc("clock set \"" + clock + "\""), 0);
    std::ofstream(machine_.dir() + "/keys.txt", std::ios::binary) << keys;
    return Pc("run --keys '" + machine_.dir() + "/keys.txt' --screen '" + machine_.dir() +
              "/screen.txt' 'C:\\TAKTWERK\\TAKTWERK.EXE'");
  }

  std::string Screen() const { return HostFileText(machine_.dir() + "/screen.txt"); }
  bool ScreenShows(const std::string& text) const {
    return Screen().find(text) != std::string::npos;
  }

  common::CorrectionRecord Record() const {
    return testing_support::RecordOfFile(machine_.ReadFile(kDataFile));
  }

  std::string Clock() {
    Pc("clock");
    return HostFileText(machine_.dir() + "/pc.out");
  }

  TestMachine machine_;
};

TEST_F(CalibrationRun, FromInstallationToBothValues) {
  // Day 1: stage 0, the corrector starts the calculator; the user initialises with the true
  // time 09:00:30 and the date.
  ASSERT_EQ(StartOfThePc("1996-05-02 09:00:00", "r1o090030<Enter>02051996<Enter>o "), 0)
      << Screen();
  EXPECT_TRUE(ScreenShows("Justakt erfolgreich ausgef\u00fchrt.")) << Screen();
  common::CorrectionRecord record = Record();
  ASSERT_EQ(record.calibrationStage, 1);
  EXPECT_EQ(record.setDay, 2);
  EXPECT_EQ(record.setHour, 9);
  EXPECT_EQ(record.setMinute, 0);
  EXPECT_EQ(record.summerTime, 1);

  // A start within the week: nothing is due, the clock is not stepped (both values are 0).
  ASSERT_EQ(StartOfThePc("1996-05-05 08:00:00", ""), 0) << Screen();
  EXPECT_FALSE(ScreenShows("Justakt zum Berechnen"));
  EXPECT_EQ(Record().calibrationStage, 1);

  // Eight PC days later the clock, losing 2 seconds a day, shows 16 seconds too little.
  // 11520 minutes have passed, more than 10000: the calculator comes for the factor.
  ASSERT_EQ(StartOfThePc("1996-05-10 09:00:14", "r2o090030<Enter>o "), 0) << Screen();
  EXPECT_TRUE(ScreenShows("Justakt erfolgreich ausgef\u00fchrt.")) << Screen();
  // The corrector's screens take about two seconds of the PC clock before the user types, so
  // somewhat less than the 16 seconds is measured.
  record = Record();
  ASSERT_EQ(record.calibrationStage, 2);
  const double factorPerDay = record.driftFactor * 1440;
  EXPECT_GT(factorPerDay, 1.6);
  EXPECT_LE(factorPerDay, 2.0);
  EXPECT_EQ(record.correctionCount, 0);

  // On each of the next days the clock is found at 09:00:30, a day after the last correction:
  // the corrector steps it forward by about 2 seconds and counts the step.
  for (int day = 11; day <= 19; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    char clock[32];
    std::snprintf(clock, sizeof clock, "1996-05-%02d 09:00:30", day);
    ASSERT_EQ(StartOfThePc(clock, ""), 0) << Screen();
    EXPECT_EQ(Record().correctionCount, day - 10);
    EXPECT_FALSE(ScreenShows("Justakt zum Berechnen"));
  }
  // The tenth correction makes the delay correction due. The clock, just corrected, is still
  // 2.5 seconds behind the true time 09:00:35: 0.25 seconds per start.
  ASSERT_EQ(StartOfThePc("1996-05-20 09:00:30", "r3o090035<Enter>o "), 0) << Screen();
  EXPECT_TRUE(ScreenShows("Justakt erfolgreich ausgef\u00fchrt.")) << Screen();

  record = Record();
  EXPECT_EQ(record.calibrationStage, 3);
  EXPECT_EQ(record.correctionCount, 0);
  EXPECT_EQ(record.driftFactor * 1440, factorPerDay);  // the delay step keeps the factor
  EXPECT_GT(record.delayCorrection, 0.1);
  EXPECT_LT(record.delayCorrection, 0.4);

  // Calibrated: later starts only correct, the calculator is not started again.
  ASSERT_EQ(StartOfThePc("1996-05-22 09:00:30", ""), 0) << Screen();
  EXPECT_FALSE(ScreenShows("Justakt zum Berechnen"));
  EXPECT_EQ(Record().calibrationStage, 3);
  EXPECT_EQ(Record().correctionCount, 1);
}

}  // namespace
