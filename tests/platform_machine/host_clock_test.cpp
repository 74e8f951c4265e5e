// A host clock outside the days a PC clock shows (1980 to 2107) is refused by every command
// with status 1, before a machine is made or touched.

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/launcher.h"
#include "platform/wall_clock.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HostFileText;
using testing_support::TestMachine;
using testing_support::UtcSeconds;

int ProgramThatRuns() { return 0; }

TEST(HostClock, OutsideThePcClocksDaysEveryCommandRefusesWith1AndTouchesNothing) {
  const TestMachine machine;
  ASSERT_TRUE(platform::SetMachineClock(machine.dir(), {1996, 5, 10, 5}, {14, 5, 0, 0}));
  const std::string state = HostFileText(machine.dir() + "/machine.state");
  const std::string fresh = machine.dir() + "/new";  // a machine that no command made yet
  const auto refused = [&](int status, const std::string& error) {
    EXPECT_EQ(status, 1);
    EXPECT_NE(error.find("is outside 1980-01-01 to 2107-12-31"), std::string::npos) << error;
  };
  const struct {
    const char* name;
    int64_t utcSeconds;
    int64_t localOffsetMs;
    const char* shown;
  } hosts[] = {
      {"1975", UtcSeconds("1975-06-01 12:00:00"), 0, "(1975-06-01 12:00:00)"},
      {"2110", UtcSeconds("2110-01-01 00:00:00"), 3600000, "(2110-01-01 01:00:00)"},
      {"past 2107 by the zone", UtcSeconds("2107-12-31 23:30:00"), 3600000,
       "(2108-01-01 00:30:00)"},
  };
  for (const auto& host : hosts) {
    SCOPED_TRACE(host.name);
    platform::FakeWallClock clock(host.utcSeconds * 1000, host.localOffsetMs);
    const platform::ScopedWallClock use(clock);
    for (const std::string& dir : {machine.dir(), fresh}) {
      SCOPED_TRACE(dir);
      std::string error;
      platform::ClockReading reading;
      refused(platform::LookAtMachineClocks(dir, reading, error), error);
      EXPECT_NE(error.find(host.shown), std::string::npos) << error;
      refused(platform::ChangeMachineClock(dir, {1999, 3, 3, 3}, {12, 0, 0, 0}, 0, error), error);
      refused(platform::ChangeMachineDrift(dir, 1000, 0, 0, error), error);
      refused(platform::ChangeMachineLoss(dir, 1000, 0, platform::kKeepLossSeed, 0, error), error);
      platform::TrueTimeChange virtualTime;
      virtualTime.virtualTime = true;
      refused(platform::ChangeTrueTime(dir, virtualTime, 0, error), error);
      platform::RunOptions run = machine.Options("C:\\TEST.EXE");
      run.machineDir = dir;
      const platform::RunResult ran = platform::RunInProcess(run, ProgramThatRuns);
      refused(ran.exitCode, ran.error);
      platform::BootOptions boot;
      boot.run = run;
      boot.interpreterFile = testing_support::BuildDir() + "/shell/COMMAND.COM";
      const platform::RunResult booted = platform::BootMachine(boot);
      refused(booted.exitCode, booted.error);
    }
    EXPECT_EQ(HostFileText(machine.dir() + "/machine.state"), state);
    EXPECT_FALSE(fs::exists(fresh));
  }
}

TEST(HostClock, AtTheEdgesOfThePcClocksDaysItIsUsed) {
  for (const char* wallClock : {"1980-01-01 00:00:00", "2107-12-31 23:59:59"}) {
    SCOPED_TRACE(wallClock);
    const TestMachine machine;
    platform::FakeWallClock clock(UtcSeconds(wallClock) * 1000);
    const platform::ScopedWallClock use(clock);
    std::string error;
    platform::ClockReading reading;
    EXPECT_EQ(platform::LookAtMachineClocks(machine.dir(), reading, error), 0) << error;
    EXPECT_EQ(platform::FormatClockText(reading.pcDate, reading.pcTime).substr(0, 19), wallClock);
  }
}

}  // namespace
