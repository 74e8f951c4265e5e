// A machine's life on a virtual true time, on a fake host clock: the host's clock no longer moves
// it, runs, their waits and time off do, and the way back keeps the deviation; a drift that
// follows the seasons, and a start-up loss that varies from start to start and repeats.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "tests/platform_machine/fake_host.h"
#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::kDayMs;
using machine_tests::RunOn;
using testing_support::TestMachine;

class ClockLife : public machine_tests::OnFakeHost {
 protected:
  void Virtual(const TestMachine& machine, const char* at = nullptr) {
    platform::TrueTimeChange change;
    change.virtualTime = true;
    if (at != nullptr) {
      change.moveTo = true;
      ASSERT_TRUE(platform::ParseClockText(at, change.date, change.time)) << at;
    }
    std::string error;
    ASSERT_EQ(platform::ChangeTrueTime(machine.dir(), change, 0, error), 0) << error;
  }
  void Host() {
    std::string error;
    ASSERT_EQ(platform::ChangeTrueTime(machine_.dir(), platform::TrueTimeChange(), 0, error), 0)
        << error;
  }
  platform::RunResult Start(const TestMachine& machine, int64_t afterMs) {
    platform::BootOptions options;
    options.run = machine.Options("", "", "");
    options.afterMs = afterMs;
    options.noPrompt = true;
    options.interpreterFile = testing_support::BuildDir() + "/shell/COMMAND.COM";
    return platform::BootMachine(options);
  }
  platform::ClockReading ReadOf(const TestMachine& machine) {
    platform::ClockReading reading;
    EXPECT_TRUE(platform::ReadMachineClocks(machine.dir(), reading));
    return reading;
  }
  std::string TrueTime() {
    const platform::ClockReading r = Read();
    return platform::FormatClockText(r.trueDate, r.trueTime);
  }
  std::string Deviation() { return platform::FormatSecondsText(Read().deviationMs); }
};

TEST_F(ClockLife, AVirtualTrueTimeMovesOnlyByRunsAndTimeOff) {
  ASSERT_TRUE(platform::SetMachineClock(machine_.dir(), {2026, 12, 24, 0}, {10, 0, 12, 50}));
  Virtual(machine_, "1996-04-10 09:00:00");
  EXPECT_TRUE(Read().virtualTrueTime);
  EXPECT_EQ(TrueTime(), "1996-04-10 09:00:00.00");
  EXPECT_EQ(Deviation(), "+12.50");  // the deviation goes along

  host_.Advance(3 * kDayMs + 1234);  // between commands: nothing moves
  EXPECT_EQ(TrueTime(), "1996-04-10 09:00:00.00");
  Virtual(machine_);  // once more: it stays where it stands
  EXPECT_EQ(TrueTime(), "1996-04-10 09:00:00.00");

  // A run's own time: its waits, and 1 ms for each clock read; the PC clock goes along.
  RunOn(
      machine_, [] { platform::WaitMilliseconds(20000); }, "");
  EXPECT_EQ(TrueTime(), "1996-04-10 09:00:20.00");
  RunOn(machine_.Options("C:\\TEST.EXE", "<Until 09:30:00>x", ""),
        [] { EXPECT_EQ(platform::ReadKey(), 'x'); });
  EXPECT_EQ(TrueTime(), "1996-04-10 09:30:00.00");
  ASSERT_EQ(Start(machine_, kDayMs).exitCode, 0);
  EXPECT_EQ(TrueTime().substr(0, 19), "1996-04-11 09:30:00");
  EXPECT_EQ(Deviation(), "+12.50");

  // Back to the host: its local time and the day travelled, the deviation kept.
  Host();
  EXPECT_FALSE(Read().virtualTrueTime);
  EXPECT_EQ(TrueTime(), "2026-12-28 10:00:01.23");
  EXPECT_EQ(Deviation(), "+12.50");
  host_.Advance(1000);
  EXPECT_EQ(TrueTime(), "2026-12-28 10:00:02.23");
}

TEST_F(ClockLife, TheSameLifeOnTwoMachinesGivesTheSameClocks) {
  TestMachine other;
  std::vector<std::string> seen[2];
  const TestMachine* machines[2] = {&machine_, &other};
  for (int i = 0; i < 2; ++i) {
    const TestMachine& machine = *machines[i];
    Virtual(machine, "1996-04-10 09:00:00");
    ASSERT_TRUE(platform::SetMachineDrift(machine.dir(), -10000, 4000));
    std::string error;
    ASSERT_EQ(platform::ChangeMachineLoss(machine.dir(), 2000, 1000, 1996, 0, error), 0) << error;
    for (int start = 0; start < 5; ++start) {
      ASSERT_EQ(Start(machine, (start + 1) * 7 * 3600000).exitCode, 0);
      const platform::ClockReading r = ReadOf(machine);
      seen[i].push_back(platform::FormatClockText(r.pcDate, r.pcTime) + " " +
                        platform::FormatClockText(r.trueDate, r.trueTime));
    }
    host_.Advance(777);  // the host's clock moves between the two lives
  }
  EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(ClockLife, ASeasonalDriftGainsInSummerAndLosesInWinter) {
  ASSERT_TRUE(platform::SetMachineDrift(machine_.dir(), 0, 10000));
  const struct {
    const char* at;
    double gainedSeconds;  // over one day from there
  } cases[] = {
      {"1996-07-15 00:00:00", 9.99},   // the peak: d = 197 to 198 in a leap year
      {"1997-01-14 12:00:00", -9.99},  // the low
      {"1996-04-13 04:30:00", 0.00},   // between them (d = 104.19 to 105.19), no gain
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    Virtual(machine_, c.at);
    const int64_t before = Read().deviationMs;
    ASSERT_EQ(Start(machine_, kDayMs).exitCode, 0);
    EXPECT_NEAR((Read().deviationMs - before) / 1000.0, c.gainedSeconds, 0.05);
  }
}

TEST_F(ClockLife, EachStartLosesAnotherAmountWithinTheSpread) {
  Virtual(machine_, "1996-04-10 09:00:00");
  std::string error;
  ASSERT_EQ(platform::ChangeMachineLoss(machine_.dir(), 1200, 500, 7, 0, error), 0) << error;
  std::vector<int64_t> losses;
  for (int start = 0; start < 12; ++start) {
    const int64_t before = Read().deviationMs;
    ASSERT_EQ(Start(machine_, 0).exitCode, 0);
    losses.push_back(before - Read().deviationMs);
  }
  bool varies = false;
  for (int64_t loss : losses) {
    SCOPED_TRACE(loss);
    EXPECT_GE(loss, 700 - 2);  // the deviation as read at a hundredth
    EXPECT_LE(loss, 1700 + 2);
    varies = varies || loss != losses[0];
  }
  EXPECT_TRUE(varies);
  EXPECT_EQ(Read().lossDraws, 12);
  EXPECT_EQ(Read().lossSeed, 7);
  // The loss alone changed: the generator goes on where it stands; a seed starts it anew.
  ASSERT_EQ(
      platform::ChangeMachineLoss(machine_.dir(), 1000, 500, platform::kKeepLossSeed, 0, error), 0);
  EXPECT_EQ(Read().lossDraws, 12);
  ASSERT_EQ(platform::ChangeMachineLoss(machine_.dir(), 1000, 500, 8, 0, error), 0);
  EXPECT_EQ(Read().lossDraws, 0);
}

TEST(TerminalOnVirtualTime, TheRunTakesItsRealDurationFromWhereTheClocksStand) {
  platform::FakeWallClock host(1798102800000);
  platform::ScopedWallClock use(host);
  platform::terminal::TerminalCarry carry;
  carry.virtualStartUtcMs = 829126800000;  // 1996-04-10 09:00:00 UTC
  carry.virtualStartMonotonicMs = host.MonotonicMs();
  const platform::terminal::TerminalFront front(carry);
  host.Advance(2500);
  EXPECT_EQ(front.NowMs(), 829126802500);
  const platform::terminal::TerminalFront onHost;
  EXPECT_EQ(onHost.NowMs(), host.UtcMs());
}

}  // namespace
