// The machine's clocks on a fake host clock: the PC clock free-running with its drift, the true
// time following the host's local time, what a run leaves behind, and the state file.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "tests/platform_machine/fake_host.h"
#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::RunOn;
using machine_tests::UtcSeconds;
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
  RunOn(
      machine_,
      [] {
    platform::Time time = platform::GetSystemTime();
    EXPECT_EQ(time.hour, 11);
    EXPECT_EQ(time.minute, 0);
      },
      "");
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
  platform::RunResult result = RunOn(
      machine_,
      [] {
    ASSERT_TRUE(platform::SetSystemTime(8, 30, 0, 0));
    platform::WaitMilliseconds(20000);
    platform::Time time = platform::GetSystemTime();
    EXPECT_EQ(time.second, 22);  // 20 s and their drift on the PC clock
      },
      "");
  ASSERT_EQ(result.exitCode, 0);
  host_.Advance(1000);
  // Set to 08:30 at 10:00 true: -5400 s, then 2 s of drift in the run's 20 s, then 0.1 s in
  // the host's second since.
  EXPECT_EQ(Deviation(), "-5397.90");
  EXPECT_EQ(TrueTime(), "2026-12-24 10:00:01.00");

  // A summer-time switch that the run's waits pass but the host has not reached is not yet the
  // true time's: the deviation gains just the drift, and the switch counts once, on the host.
  host_.SwitchLocalOffsetAt(host_.UtcMs() + 10000, 2 * kHourMs);
  RunOn(
      machine_, [] { platform::WaitMilliseconds(20000); }, "");
  EXPECT_EQ(Deviation(), "-5395.90");
  host_.Advance(10000);
  EXPECT_EQ(Deviation(), "-8994.90");
}

// 3000 waits of 24.8 days: 203 years of the run's time, in which a clock that gains almost a
// day a day passes the end of its dial more than once.
TEST_F(MachineClocks, ALongRunWithALargeDriftLeavesAStateFileTheNextCommandReads) {
  ASSERT_TRUE(platform::SetMachineDrift(machine_.dir(), 86399000));
  ASSERT_TRUE(platform::SetMachineLoss(machine_.dir(), 1200));
  std::string keys;
  for (int i = 0; i < 3000; ++i) keys += "<Wait 2147483647>";
  platform::RunOptions options = machine_.Options("C:\\TEST.EXE", keys + "x", "");
  std::vector<int> years;
  const platform::RunResult result = RunOn(options, [&years] {
    years.push_back(platform::GetSystemDate().year);
    EXPECT_EQ(platform::ReadKey(), 'x');
    years.push_back(platform::GetSystemDate().year);
  });
  ASSERT_EQ(result.exitCode, 0) << result.error;
  for (int year : years) {
    EXPECT_GE(year, 1980);
    EXPECT_LE(year, 2107);
  }
  const std::string state = StateText();
  const platform::ClockReading reading = Read();
  EXPECT_EQ(reading.driftMsPerDay, 86399000) << state;
  EXPECT_EQ(reading.lossMs, 1200) << state;
  EXPECT_EQ(StateText(), state);  // read as it was written: not mended
  EXPECT_GE(reading.pcDate.year, 1980);
  EXPECT_LE(reading.pcDate.year, 2107);
}

TEST_F(MachineClocks, ALaterRunStartsWhereTheMachinesClocksStand) {
  RunOn(
      machine_, [] { platform::WaitMilliseconds(60000); }, "1997-01-02 08:30:00");
  host_.Advance(5000);
  RunOn(
      machine_,
      [] {
    platform::Date date = platform::GetSystemDate();
    platform::Time time = platform::GetSystemTime();
    EXPECT_EQ(platform::FormatClockText(date, time), "1997-01-02 08:30:05.00");
      },
      "");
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

TEST_F(MachineClocks, ADamagedStateFileKeepsItsSoundFields) {
  const auto ms = [](const char* wallClock) {
    return std::to_string(UtcSeconds(wallClock) * 1000);
  };
  const std::string pc = "pc-clock-ms " + ms("1996-05-10 14:05:00") + "\n";
  const std::string at = "at-host-utc-ms " + ms("2026-12-24 09:00:00") + "\n";
  const std::string drift = "drift-ms-per-day -14400\n", loss = "loss-ms 1200\n";
  const auto file =
      [&](const std::string& pcLines, const std::string& driftLines, const std::string& lossLines) {
    return "taktwerk-machine 2\n" + pcLines + at + "travel-ms 0\n" + driftLines + lossLines;
  };
  const char* kSet = "1996-05-10 14:05:00.00";
  const char* kFresh = "2026-12-24 10:00:00.00";  // the host's local time
  struct Case {
    const char* name;
    std::string text;
    const char* pcClock;
    int64_t driftMsPerDay, lossMs;
    bool damaged = true;  // and so rewritten, sound
  };
  const Case cases[] = {
      {"sound", file(pc, drift, loss), kSet, -14400, 1200, false},
      {"a drift that stands the clock", file(pc, "drift-ms-per-day 86400000\n", loss), kSet, 0,
       1200},
      {"the drift twice", file(pc, drift + "drift-ms-per-day 5\n", loss), kSet, 0, 1200},
      {"the drift not a number", file(pc, "drift-ms-per-day -14.4\n", loss), kSet, 0, 1200},
      {"no loss (a field a file may lack)", file(pc, drift, ""), kSet, -14400, 0, false},
      {"two numbers for the loss", file(pc, drift, "loss-ms 1 2\n"), kSet, -14400, 0},
      {"a PC clock of 1769", file("pc-clock-ms " + ms("1769-08-15 10:00:00") + "\n", drift, loss),
       kFresh, -14400, 1200},
      {"a PC clock of 2685", file("pc-clock-ms " + ms("2685-01-01 10:00:00") + "\n", drift, loss),
       kFresh, -14400, 1200},
      {"a PC clock past 2107", file("pc-clock-ms " + ms("2108-01-01 00:00:00") + "\n", drift, loss),
       kFresh, -14400, 1200},
      {"a PC clock before 1980",
       file("pc-clock-ms " + ms("1979-12-31 23:59:59") + "\n", drift, loss), kFresh, -14400, 1200},
      {"the PC clock twice", file(pc + pc, drift, loss), kFresh, -14400, 1200},
      {"a host instant before 1970",
       "taktwerk-machine 2\n" + pc + "at-host-utc-ms -1\ntravel-ms 0\n" + drift + loss, kFresh,
       -14400, 1200},
      {"time travel backwards", "taktwerk-machine 2\n" + pc + at + "travel-ms -1\n" + drift + loss,
       kSet, -14400, 1200},
      {"the first line lost", file(pc, drift, loss).substr(19), kSet, -14400, 1200},
      {"a key of a later version", file(pc, drift, loss) + "summer-rule eu\n", kSet, -14400, 1200,
       false},
      {"the old form's key in the new form", file(pc, drift, loss) + "clock-offset-ms 0\n", kSet,
       -14400, 1200, false},
      {"not a state file", "not a state file\n", kFresh, 0, 0},
      {"an empty file", "", kFresh, 0, 0},
      // The first form: PC clock = host UTC + offset.
      {"the first form", "taktwerk-machine 1\nclock-offset-ms 0\n", "2026-12-24 09:00:00.00", 0, 0,
       false},
      {"the first form, a bad capacity", "taktwerk-machine 1\nclock-offset-ms 0\ncapacity C -5\n",
       "2026-12-24 09:00:00.00", 0, 0},
      {"the first form, overflowing the sums",
       "taktwerk-machine 1\nclock-offset-ms 9223372036854775807\n", kFresh, 0, 0},
      {"the first form, far below", "taktwerk-machine 1\nclock-offset-ms -9223372036854775807\n",
       kFresh, 0, 0},
      {"the first form, the year 5195", "taktwerk-machine 1\nclock-offset-ms 99999999999999\n",
       kFresh, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteState(c.text);
    const platform::ClockReading reading = Read();
    EXPECT_EQ(platform::FormatClockText(reading.pcDate, reading.pcTime), c.pcClock);
    EXPECT_EQ(reading.driftMsPerDay, c.driftMsPerDay);
    EXPECT_EQ(reading.lossMs, c.lossMs);
    const std::string kept = StateText();
    if (c.damaged) {
      EXPECT_EQ(kept.substr(0, 19), "taktwerk-machine 2\n");
    } else {
      EXPECT_EQ(kept, c.text);
    }
    const platform::ClockReading again = Read();  // the mended file is sound: read as it is
    EXPECT_EQ(platform::FormatClockText(again.pcDate, again.pcTime), c.pcClock);
    EXPECT_EQ(StateText(), kept);
  }
}

TEST(ClockDial, ThePcClockGoesRoundFromTheEndOf2107To1980) {
  using platform::internal::OnDial;
  const int64_t first = UtcSeconds("1980-01-01 00:00:00") * 1000;
  const int64_t end = UtcSeconds("2108-01-01 00:00:00") * 1000;
  EXPECT_EQ(platform::internal::kFirstPcClockMs, first);
  EXPECT_EQ(platform::internal::kPcClockEndMs, end);
  const int64_t set = UtcSeconds("1996-05-10 14:05:00") * 1000;
  const struct {
    int64_t pcMs, onDialMs;
  } cases[] = {
      {first, first},
      {set, set},
      {end - 1, end - 1},
      {end, first},
      {end + 5, first + 5},
      {first - 1, end - 1},
      {set + 3 * (end - first), set},
      {set - 2 * (end - first), set},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pcMs);
    EXPECT_EQ(OnDial(c.pcMs), c.onDialMs);
  }
}

TEST(ClockTexts, SecondsAsTypedAndAsShown) {
  struct Parse {
    const char* text;
    bool valid;
    int64_t ms;
  };
  const Parse parses[] = {
      {"-14.4", true, -14400},
      {"1.2", true, 1200},
      {"+0.005", true, 5},
      {"0", true, 0},
      {"10", true, 10000},
      {"-0.125", true, -125},
      {"1000000", true, 1000000000},
      {"1.2345", false, 0},
      {"1.", false, 0},
      {".5", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"1e3", false, 0},
      {"1,2", false, 0},
      {"1000000.001", false, 0},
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
      {"90m", true, 90 * 60000},
      {"8h", true, 8 * kHourMs},
      {"3d", true, 3 * kDayMs},
      {"1d12h", true, 36 * kHourMs},
      {"0m", true, 0},
      {"1h30m15s", true, 5415000},
      {"36600d", true, 36600 * kDayMs},
      {"36601d", false, 0},
      {"12h1d", false, 0},
      {"1d1d", false, 0},
      {"90", false, 0},
      {"m", false, 0},
      {"", false, 0},
      {"1.5h", false, 0},
      {"-1d", false, 0},
      {"1w", false, 0},
      {"1D", false, 0},
      {"99999999999999999999s", false, 0},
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
