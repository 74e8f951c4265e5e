// The machine's clocks on a fake host clock: the PC clock free-running with its drift, the true
// time following the host's local time, what a run leaves behind, and the state file.

#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform_machine/fake_host.h"
#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::RunOn;
using machine_tests::kDayMs;
using machine_tests::kHourMs;
using testing_support::HostFileText;
using testing_support::TestMachine;

class MachineClocks : public machine_tests::OnFakeHost {
 protected:
  std::string PcClock() {
    const platform::ClockReading r = Read();
    return platform::FormatClockText(r.pcDate, r.pcTime);
  }
  std::string TrueTime() {
    const platform::ClockReading r = Read();
    return platform::FormatClockText(r.trueDate, r.trueTime);
  }
  std::string Deviation() { return platform::FormatSecondsText(Read().deviationMs); }

  void WriteState(const std::string& text) {
    std::ofstream out(machine_.dir() + "/machine.state", std::ios::trunc);
    out << text;
  }
  std::string StateText() { return HostFileText(machine_.dir() + "/machine.state"); }
};

TEST_F(MachineClocks, ANewMachineShowsTheHostsLocalTimeAndRunsWithIt) {
  EXPECT_EQ(PcClock(), "2026-12-24 10:00:00.00");
  EXPECT_EQ(TrueTime(), "2026-12-24 10:00:00.00");
  EXPECT_EQ(Deviation(), "+0.00");
  host_.Advance(90 * 60000 + 1230);
  EXPECT_EQ(PcClock(), "2026-12-24 11:30:01.23");
  EXPECT_EQ(Deviation(), "+0.00");
}

TEST_F(MachineClocks, SettingThePcClockLeavesTheTrueTime) {
  ASSERT_TRUE(platform::SetMachineClock(machine_.dir(), {1996, 5, 10, 0}, {14, 5, 0, 0}));
  EXPECT_FALSE(platform::SetMachineClock(machine_.dir(), {1996, 2, 30, 0}, {14, 5, 0, 0}));
  EXPECT_EQ(PcClock(), "1996-05-10 14:05:00.00");
  EXPECT_EQ(TrueTime(), "2026-12-24 10:00:00.00");
  host_.Advance(1500);
  EXPECT_EQ(PcClock(), "1996-05-10 14:05:01.50");
  EXPECT_EQ(TrueTime(), "2026-12-24 10:00:01.50");
}

TEST_F(MachineClocks, AHostSummerTimeSwitchMovesTheTrueTimeNotThePcClock) {
  EXPECT_EQ(PcClock(), "2026-12-24 10:00:00.00");  // the machine is made before the switch
  host_.Advance(kHourMs);
  host_.SetLocalOffsetMs(2 * kHourMs);  // the host springs forward at 11:00 local
  EXPECT_EQ(PcClock(), "2026-12-24 11:00:00.00");
  EXPECT_EQ(TrueTime(), "2026-12-24 12:00:00.00");
  EXPECT_EQ(Deviation(), "-3600.00");

  // Nor inside a run: the program reads the battery clock.
  RunOn(machine_, [] {
    platform::Time time = platform::GetSystemTime();
    EXPECT_EQ(time.hour, 11);
    EXPECT_EQ(time.minute, 0);
  }, "");
  host_.SetLocalOffsetMs(kHourMs);  // and back in autumn
  EXPECT_EQ(PcClock(), "2026-12-24 11:00:00.00");
  EXPECT_EQ(Deviation(), "+0.00");
}

TEST_F(MachineClocks, TheDriftRunsWithTheHostsTimeAndStaysDoneWhenChanged) {
  ASSERT_TRUE(platform::SetMachineDrift(machine_.dir(), -14400));
  host_.Advance(10 * kDayMs);
  EXPECT_EQ(Deviation(), "-144.00");
  EXPECT_EQ(PcClock(), "2027-01-03 09:57:36.00");
  EXPECT_EQ(Read().driftMsPerDay, -14400);
  // A new drift takes over from now; the 144 s already lost stay lost.
  ASSERT_TRUE(platform::SetMachineDrift(machine_.dir(), 10000));
  host_.Advance(kDayMs / 2);
  EXPECT_EQ(Deviation(), "-139.00");
  ASSERT_TRUE(platform::SetMachineDrift(machine_.dir(), 0));
  host_.Advance(kDayMs);
  EXPECT_EQ(Deviation(), "-139.00");
  // The start-up loss is lost only at starts, never by time.
  ASSERT_TRUE(platform::SetMachineLoss(machine_.dir(), 1200));
  host_.Advance(kDayMs);
  EXPECT_EQ(Deviation(), "-139.00");
  EXPECT_EQ(Read().lossMs, 1200);
  EXPECT_FALSE(platform::SetMachineDrift(machine_.dir(), -kDayMs));  // the clock would stand
  EXPECT_FALSE(platform::SetMachineLoss(machine_.dir(), kDayMs + 1));
}

TEST_F(MachineClocks, AHeadlessRunKeepsTheDeviationNotItsVirtualWaits) {
  ASSERT_TRUE(platform::SetMachineDrift(machine_.dir(), 8640000));  // gains 10 %
  platform::RunResult result = RunOn(machine_, [] {
    ASSERT_TRUE(platform::SetSystemTime(8, 30, 0, 0));
    platform::WaitMilliseconds(20000);
    platform::Time time = platform::GetSystemTime();
    EXPECT_EQ(time.second, 22);  // 20 s and their drift on the PC clock
  }, "");
  ASSERT_EQ(result.exitCode, 0);
  host_.Advance(1000);
  // Set to 08:30 at 10:00 true: -5400 s, then 2 s of drift in the run's 20 s, then 0.1 s in
  // the host's second since.
  EXPECT_EQ(Deviation(), "-5397.90");
  EXPECT_EQ(TrueTime(), "2026-12-24 10:00:01.00");

  // A summer-time switch that the run's waits pass but the host has not reached is not yet the
  // true time's: the deviation gains just the drift, and the switch counts once, on the host.
  host_.SwitchLocalOffsetAt(host_.UtcMs() + 10000, 2 * kHourMs);
  RunOn(machine_, [] { platform::WaitMilliseconds(20000); }, "");
  EXPECT_EQ(Deviation(), "-5395.90");
  host_.Advance(10000);
  EXPECT_EQ(Deviation(), "-8994.90");
}

TEST_F(MachineClocks, ALaterRunStartsWhereTheMachinesClocksStand) {
  RunOn(machine_, [] { platform::WaitMilliseconds(60000); }, "1997-01-02 08:30:00");
  host_.Advance(5000);
  RunOn(machine_, [] {
    platform::Date date = platform::GetSystemDate();
    platform::Time time = platform::GetSystemTime();
    EXPECT_EQ(platform::FormatClockText(date, time), "1997-01-02 08:30:05.00");
  }, "");
}

TEST_F(MachineClocks, AnOldStateFileWithTheOffsetKeepsItsClock) {
  // The first form: PC clock = host UTC + offset (here UTC + 2 h 30 s).
  WriteState("taktwerk-machine 1\nclock-offset-ms 7230000\ncapacity C 1000000\n");
  EXPECT_EQ(PcClock(), "2026-12-24 11:00:30.00");
  EXPECT_EQ(Deviation(), "+3630.00");
  ASSERT_TRUE(platform::SetMachineLoss(machine_.dir(), 500));
  const std::string state = StateText();
  EXPECT_EQ(state.substr(0, state.find('\n')), "taktwerk-machine 2");
  EXPECT_NE(state.find("capacity C 1000000\n"), std::string::npos);
  host_.Advance(kDayMs);
  EXPECT_EQ(PcClock(), "2026-12-25 11:00:30.00");
}

TEST_F(MachineClocks, ADamagedStateFileFallsBackToTheHostsLocalTime) {
  const std::string good =
      "taktwerk-machine 2\npc-clock-ms 0\nat-host-utc-ms 0\ntravel-ms 0\ndrift-ms-per-day 0\nloss-ms 0\n";
  const std::string damaged[] = {
      "not a state file\n",
      "taktwerk-machine 1\nclock-offset-ms 9223372036854775807\n",  // would overflow the sums
      "taktwerk-machine 1\nclock-offset-ms -9223372036854775807\n",
      "taktwerk-machine 1\nclock-offset-ms 99999999999999\n",       // the year 5195
      "taktwerk-machine 1\nclock-offset-ms 0\ncapacity C -5\n",
      "taktwerk-machine 2\npc-clock-ms 0\nat-host-utc-ms 0\ntravel-ms 0\ndrift-ms-per-day 0\n",  // no loss
      good + "drift-ms-per-day 86400000\n",  // a clock that stands
      good + "travel-ms -1\n",               // time travel goes forwards only
      good + "clock-offset-ms 0\n",          // the old form's field in the new form
      good + "loss-ms 1 2\n",
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    WriteState(text);
    EXPECT_EQ(PcClock(), "2026-12-24 10:00:00.00");
    EXPECT_EQ(StateText().substr(0, 18), "taktwerk-machine 2");
  }
  WriteState(good);
  EXPECT_EQ(PcClock(), "2026-12-24 09:00:00.00");  // UTC: the PC clock showed 1970-01-01 at UTC 0
}

TEST(ClockTexts, SecondsAsTypedAndAsShown) {
  struct Parse {
    const char* text;
    bool valid;
    int64_t ms;
  };
  const Parse parses[] = {
      {"-14.4", true, -14400}, {"1.2", true, 1200},     {"+0.005", true, 5},  {"0", true, 0},
      {"10", true, 10000},     {"-0.125", true, -125},  {"1000000", true, 1000000000},
      {"1.2345", false, 0},    {"1.", false, 0},        {".5", false, 0},     {"", false, 0},
      {"-", false, 0},         {"1e3", false, 0},       {"1,2", false, 0},    {"1000000.001", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const Parse& c : parses) {
    SCOPED_TRACE(c.text);
    int64_t ms = -1;
    EXPECT_EQ(platform::ParseSecondsText(c.text, ms), c.valid);
    if (c.valid) {
      EXPECT_EQ(ms, c.ms);
    }
  }
  struct Format {
    int64_t ms;
    const char* text;
  };
  const Format formats[] = {
      {12340, "+12.34"}, {12345, "+12.35"}, {-12345, "-12.35"}, {0, "+0.00"},
      {-4, "+0.00"},     {-5, "-0.01"},     {-500, "-0.50"},    {3600000, "+3600.00"},
  };
  for (const Format& c : formats) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(platform::FormatSecondsText(c.ms), c.text);
  }
}

TEST(ClockTexts, DurationsLargestUnitFirst) {
  struct Case {
    const char* text;
    bool valid;
    int64_t ms;
  };
  const Case cases[] = {
      {"90m", true, 90 * 60000},   {"8h", true, 8 * kHourMs},        {"3d", true, 3 * kDayMs},
      {"1d12h", true, 36 * kHourMs}, {"0m", true, 0},                {"1h30m15s", true, 5415000},
      {"36600d", true, 36600 * kDayMs}, {"36601d", false, 0},        {"12h1d", false, 0},
      {"1d1d", false, 0},          {"90", false, 0},                 {"m", false, 0},
      {"", false, 0},              {"1.5h", false, 0},               {"-1d", false, 0},
      {"1w", false, 0},            {"1D", false, 0},                 {"99999999999999999999s", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int64_t ms = -1;
    EXPECT_EQ(platform::ParseDurationText(c.text, ms), c.valid);
    if (c.valid) {
      EXPECT_EQ(ms, c.ms);
    }
  }
}

}  // namespace
