// The built TAKTWERK.EXE driven through the `pc` command as a user or AUTOEXEC.BAT would.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/launcher.h"
#include "tests/corrector/corrector_fixture.h"
#include "tests/support/shell.h"
#include "tests/support/tmux_pane.h"

namespace fs = std::filesystem;

namespace corrector_testing {
namespace {

using testing_support::CommandResult;
using testing_support::RunCommand;

class EndToEnd : public CorrectorRun {
 protected:
  void SetUp() override {
    machine.MakeDir("TAKTWERK");
    fs::copy_file(testing_support::DistDir() + "/TAKTWERK.EXE",
                  machine.HostPath("TAKTWERK/TAKTWERK.EXE"));
    WriteRecord(testing_support::RecordBuilder()
                    .Stage(3)
                    .SetAt(1996, 4, 1, 9, 0)
                    .Count(41)
                    .Drift(0.01)  // 14.4 s a day
                    .SummerTime(1),
                "1996-05-08 14:05:00");
  }
  std::string Pc() const { return testing_support::PcCommand(machine); }
};

TEST_F(EndToEnd, AHeadlessRunStepsThePcClockCountsAndRestamps) {
  const CommandResult run = RunCommand(Pc() + " run --headless --clock '1996-05-10 14:05:00' " +
                                       "'C:\\TAKTWERK\\TAKTWERK.EXE' /OA");
  ASSERT_EQ(run.status, 0) << run.output;

  // Two days at 0.01 s a minute: 28.8 s forward, then the clock goes on with the host's time.
  const CommandResult clock = RunCommand(Pc() + " clock");
  ASSERT_EQ(clock.status, 0) << clock.output;
  platform::Date date;
  platform::Time time;
  ASSERT_TRUE(platform::ParseClockText(clock.output.substr(0, 22), date, time)) << clock.output;
  EXPECT_EQ(platform::FormatClockText(date, time).substr(0, 16), "1996-05-10 14:05");
  const int hundredths = time.second * 100 + time.hundredths;
  EXPECT_GE(hundredths, 2880);
  EXPECT_LT(hundredths, 2880 + 1000);  // at most ten seconds of host time since the run

  EXPECT_EQ(ReadRecord().correctionCount, 42);
  EXPECT_EQ(DataFileStamp(), "1996-05-10 14:05:28");
}

TEST_F(EndToEnd, AWrongOptionShowsTheUsageAndEndsWithOne) {
  const CommandResult run =
      RunCommand(Pc() + " run --headless --type x --clock '1996-05-10 14:05:00' " +
                 "'C:\\TAKTWERK\\TAKTWERK.EXE' /W=16");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_EQ(ReadRecord().correctionCount, 41);
  EXPECT_EQ(DataFileStamp(), "1996-05-08 14:05:00");
}

TEST_F(EndToEnd, TheTerminalShowsThePanelsWithBoxDrawingCharacters) {
  if (!testing_support::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ASSERT_EQ(RunCommand(Pc() + " clock set '1996-05-10 14:05:00'").status, 0);

  testing_support::TmuxPane pane(Pc() + " run 'C:\\TAKTWERK\\TAKTWERK.EXE' /W=15");
  ASSERT_TRUE(pane.WaitFor("Korrektur (sek)")) << pane.Screen();
  const std::string screen = pane.Screen();
  EXPECT_NE(screen.find("T A K T W E R K"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" ┌──────"), std::string::npos) << screen;
  EXPECT_NE(screen.find("┐  ┌"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" │ letzte Korrektur: 8.5.1996    14:05"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" └──────"), std::string::npos) << screen;
  EXPECT_NE(screen.find("┘"), std::string::npos) << screen;
}

}  // namespace
}  // namespace corrector_testing
