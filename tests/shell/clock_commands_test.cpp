// DATE and TIME show the PC clock and set it.
#include "tests/shell/shell_fixture.h"

#include <cerrno>

#include "platform/fault_injection.h"
#include "platform/launcher.h"
#include "tests/support/screen_text.h"

namespace {

using shell_testing::Rows;
using shell_testing::ShellTest;
using testing_support::Golden;

class ClockCommandsTest : public ShellTest {
 protected:
  // The PC clock of the machine after the run, to the minute: "YYYY-MM-DD HH:MM". The machine
  // keeps the deviation, so a time set at :00 comes back short by the run's virtual milliseconds
  // before the set: a few seconds are given back before the minute is cut.
  std::string ClockToTheMinute() const {
    platform::Date date;
    platform::Time time;
    EXPECT_TRUE(platform::ReadMachineClock(machine.dir(), date, time));
    const long long seconds =
        testing_support::UtcSeconds(platform::FormatClockText(date, time).substr(0, 19));
    return testing_support::UtcText(seconds + 5).substr(0, 16);
  }
};

TEST_F(ClockCommandsTest, DateAndTimeSetThePcClock) {
  struct Case {
    const char* line;
    const char* keys;
    const char* screen;
    const char* clock;
  };
  const Case cases[] = {
      {"DATE", "<Enter>", R"(
Aktuelles Datum: Fr 10.05.1996|
Neues Datum (TT.MM.JJ):|
)",
       "1996-05-10 14:05"},
      {"DATE", "24.12.96<Enter>", R"(
Aktuelles Datum: Fr 10.05.1996|
Neues Datum (TT.MM.JJ): 24.12.96|
)",
       "1996-12-24 14:05"},
      {"DATE 1.2.2003", "", R"(
|
)",
       "2003-02-01 14:05"},
      {"DATE", "31.02.96<Enter>32.1.96<Enter>29.2.96<Enter>",
       R"(
Aktuelles Datum: Fr 10.05.1996|
Neues Datum (TT.MM.JJ): 31.02.96|
Ungültiges Datum|
Neues Datum (TT.MM.JJ): 32.1.96|
Ungültiges Datum|
Neues Datum (TT.MM.JJ): 29.2.96|
)",
       "1996-02-29 14:05"},
      {"DATE 1.1.1979", "<Enter>", R"(
Ungültiges Datum|
Neues Datum (TT.MM.JJ):|
)",
       "1996-05-10 14:05"},
      {"TIME", "<Enter>", R"(
Aktuelle Uhrzeit: 14:05:00,00|
Neue Uhrzeit:|
)",
       "1996-05-10 14:05"},
      {"TIME", "7:30<Enter>", R"(
Aktuelle Uhrzeit: 14:05:00,00|
Neue Uhrzeit: 7:30|
)",
       "1996-05-10 07:30"},
      {"TIME 23.59", "", R"(
|
)",
       "1996-05-10 23:59"},
      {"TIME 24:00", "8:15:30,5<Enter>", R"(
Ungültige Uhrzeit|
Neue Uhrzeit: 8:15:30,5|
)",
       "1996-05-10 08:15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " " + c.keys);
    const platform::RunResult result = RunLine(c.line, c.keys);
    EXPECT_EQ(Rows(result), Golden(c.screen));
    EXPECT_EQ(ClockToTheMinute(), c.clock);
  }
}

TEST_F(ClockCommandsTest, ASetTimeKeepsItsSecondsOnThePcClock) {
  RunLine("TIME 8:15:30,50");
  platform::Date date;
  platform::Time time;
  ASSERT_TRUE(platform::ReadMachineClock(machine.dir(), date, time));
  EXPECT_EQ(time.hour, 8);
  EXPECT_EQ(time.minute, 15);
  EXPECT_EQ(time.second, 30);
}

// A set that the machine cannot keep (its disk full when the state is written) is no success:
// the run ends with 1 and names the change that is lost; one that a later save keeps is none.
TEST_F(ClockCommandsTest, ASetTheMachineCannotKeepEndsTheRunWith1) {
  namespace fault = platform::fault_injection;
  const struct {
    const char* name;
    const char* batch;
    bool diskStaysFull;  // or only the batch file's first set is refused
    const char* clock;   // afterwards
    const char* lost;    // named in the error; nullptr: nothing lost
  } cases[] = {
      {"a date", "DATE 03.03.1999\r\n", true, "1996-05-10 14:05",
       "the PC clock's setting to 1999-03-03 14:05"},
      {"a time", "TIME 18:30\r\n", true, "1996-05-10 14:05",
       "the PC clock's setting to 1996-05-10 18:30"},
      {"kept by the next set", "DATE 03.03.1999\r\nTIME 18:30\r\n", false, "1999-03-03 18:30",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Away from the run's --clock, so that setting it is always the run's first write; the
    // batch file's set comes second. The run's end may write the clock once more (when its
    // time moved it), which a full disk refuses too.
    ASSERT_TRUE(platform::SetMachineClock(machine.dir(), {1996, 5, 10, 5}, {8, 0, 0, 0}));
    fault::Clear();
    if (c.diskStaysFull) {
      fault::RefuseHostStepsFrom(fault::HostStep::kWrite, ENOSPC, 2);
    } else {
      fault::RefuseHostStep(fault::HostStep::kWrite, ENOSPC, 2);
    }
    const platform::RunResult result = RunBatch(c.batch);
    fault::Clear();
    EXPECT_EQ(result.exitCode, c.lost ? 1 : 0) << result.error;
    EXPECT_EQ(result.stateLost, c.lost != nullptr);
    if (c.lost) {
      EXPECT_NE(result.error.find(c.lost), std::string::npos) << result.error;
      EXPECT_NE(result.error.find("machine.state: No space left on device"), std::string::npos)
          << result.error;
    } else {
      EXPECT_EQ(result.error, "");
    }
    EXPECT_EQ(ClockToTheMinute(), c.clock);
  }
}

}  // namespace
