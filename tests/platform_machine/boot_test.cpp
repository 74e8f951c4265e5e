// A start of the machine on a fake host clock: what passes while it is off, the start-up loss,
// and the start-up files of a new PC.

#include <string>

#include <gtest/gtest.h>

#include "tests/platform_machine/fake_host.h"
#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::kDayMs;
using machine_tests::kHourMs;
using testing_support::HostFileText;
using testing_support::TestMachine;

class Boot : public machine_tests::OnFakeHost {
 protected:
  platform::RunResult Start(int64_t afterMs, const std::string& keys = "", bool noPrompt = true) {
    platform::BootOptions options;
    options.run = machine_.Options("", keys, "");
    options.afterMs = afterMs;
    options.noPrompt = noPrompt;
    options.interpreterFile = testing_support::BuildDir() + "/shell/COMMAND.COM";
    return platform::BootMachine(options);
  }

  static std::string Text(const platform::Date& date, const platform::Time& time) {
    return platform::FormatClockText(date, time);
  }
  std::string DriveCFile(const std::string& name) { return HostFileText(machine_.HostPath(name)); }
};

TEST_F(Boot, TimeOffMovesBothClocksAndTheDriftOverItThenTheStartUpLoss) {
  ASSERT_EQ(Read().deviationMs, 0);
  ASSERT_TRUE(platform::SetMachineDrift(machine_.dir(), -10000));  // loses 10 s a day
  ASSERT_TRUE(platform::SetMachineLoss(machine_.dir(), 2000));
  struct Case {
    int64_t afterMs;
    const char* trueTime;
    const char* deviation;  // after the start
  };
  // Each start adds 2 s of loss; each span its drift; the host's clock stands still.
  const Case cases[] = {
      {0, "2026-12-24 10:00:00.00", "-2.00"},
      {90 * 60000, "2026-12-24 11:30:00.00", "-4.63"},      // 1.5 h: 0.625 s, rounded away from 0
      {90 * kDayMs, "2027-03-24 11:30:00.00", "-906.63"},   // 90 days: 900 s
      {36 * kHourMs, "2027-03-25 23:30:00.00", "-923.63"},  // 1d12h: 15 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trueTime);
    const platform::RunResult result = Start(c.afterMs);
    ASSERT_EQ(result.exitCode, 0) << result.error << result.screen;
    const platform::ClockReading reading = Read();
    EXPECT_EQ(Text(reading.trueDate, reading.trueTime), c.trueTime);
    EXPECT_EQ(platform::FormatSecondsText(reading.deviationMs), c.deviation);
  }
  // While it is on, the PC clock drifts with the host's time.
  host_.Advance(kDayMs / 2);
  EXPECT_EQ(platform::FormatSecondsText(Read().deviationMs), "-928.63");
}

TEST_F(Boot, TimeOffIntoSummerFindsTheHostsSummerTimeThereButThePcClockKeepsItsOwn) {
  ASSERT_EQ(Read().deviationMs, 0);
  host_.SwitchLocalOffsetAt(testing_support::UtcSeconds("2027-03-28 01:00:00") * 1000, 2 * kHourMs);
  ASSERT_EQ(Start(100 * kDayMs).exitCode, 0);
  const platform::ClockReading reading = Read();
  EXPECT_EQ(Text(reading.trueDate, reading.trueTime), "2027-04-03 11:00:00.00");
  EXPECT_EQ(Text(reading.pcDate, reading.pcTime), "2027-04-03 10:00:00.00");
  EXPECT_EQ(reading.deviationMs, -kHourMs);  // until the corrector switches it, as on a real PC
}

TEST_F(Boot, ANewPcGetsPlainStartUpFilesAndExistingOnesStay) {
  ASSERT_EQ(Start(0).exitCode, 0);
  EXPECT_EQ(DriveCFile("AUTOEXEC.BAT"),
            "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS\r\nSET TEMP=C:\\DOS\r\n");
  EXPECT_EQ(DriveCFile("CONFIG.SYS"),
            "FILES=30\r\nBUFFERS=20\r\nCOUNTRY=049,437,C:\\DOS\\COUNTRY.SYS\r\n");
  // Stamped with the PC clock, as DOS would have written them.
  EXPECT_EQ(machine_tests::HostMtime(machine_.HostPath("AUTOEXEC.BAT")),
            testing_support::UtcSeconds("2026-12-24 10:00:00"));
  // The folder the start-up file names holds the external commands from beside COMMAND.COM,
  // and drive C: the interpreter itself.
  for (const char* command : {"COMMAND.COM", "DOS/MORE.COM", "DOS/FIND.EXE", "DOS/SORT.EXE",
                              "DOS/CHOICE.COM", "DOS/ANSI.SYS", "DOS/COUNTRY.SYS"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(machine_tests::HostMtime(machine_.HostPath(command)),
              testing_support::UtcSeconds("2026-12-24 10:00:00"));
  }

  TestMachine other;
  other.WriteFile("autoexec.bat", std::string("ECHO mine\r\n"));
  other.WriteFile("dos/more.com", std::string("my own MORE"));
  platform::BootOptions options;
  options.run = other.Options("", "", "");
  options.noPrompt = true;
  options.interpreterFile = testing_support::BuildDir() + "/shell/COMMAND.COM";
  const platform::RunResult result = platform::BootMachine(options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.screen.find("mine"), std::string::npos) << result.screen;
  EXPECT_FALSE(other.Exists("AUTOEXEC.BAT"));  // no second file beside the user's
  EXPECT_TRUE(other.Exists("CONFIG.SYS"));
  EXPECT_EQ(HostFileText(other.HostPath("dos/more.com")), "my own MORE");
  EXPECT_FALSE(other.Exists("DOS"));
  EXPECT_TRUE(other.Exists("dos/FIND.EXE"));
}

TEST_F(Boot, AScriptUsedUpAtThePromptEndsTheStartWithZero) {
  const platform::RunResult result = Start(0, "VER<Enter>", /*noPrompt=*/false);
  EXPECT_EQ(result.exitCode, 0) << result.error;
  EXPECT_NE(result.screen.find("C:\\>VER"), std::string::npos) << result.screen;
}

TEST_F(Boot, RefusesBeforeAnyTimePasses) {
  ASSERT_EQ(Read().deviationMs, 0);
  ASSERT_TRUE(platform::SetMachineLoss(machine_.dir(), 2000));
  EXPECT_EQ(Start(kDayMs, "<Nope>").exitCode, platform::kExitUsage);
  platform::BootOptions options;
  options.run = machine_.Options("", "", "");
  options.afterMs = kDayMs;
  options.interpreterFile = machine_.dir() + "/no-such-COMMAND.COM";
  EXPECT_EQ(platform::BootMachine(options).exitCode, platform::kExitCannotRun);
  const platform::ClockReading reading = Read();
  EXPECT_EQ(Text(reading.trueDate, reading.trueTime), "2026-12-24 10:00:00.00");
  EXPECT_EQ(reading.deviationMs, 0);
}

TEST_F(Boot, TimeOffPastTheEndOf2107IsRefused) {
  ASSERT_TRUE(platform::SetMachineClock(machine_.dir(), {2099, 12, 31, 0}, {12, 0, 0, 0}));
  ASSERT_TRUE(platform::SetMachineDrift(machine_.dir(), 43200000));  // gains half a day a day
  const platform::RunResult refused = Start(2000 * kDayMs);  // 3000 days on the PC clock: 2108-03
  EXPECT_EQ(refused.exitCode, platform::kExitUsage);
  EXPECT_NE(refused.error.find("would pass 2107-12-31"), std::string::npos) << refused.error;
  const platform::ClockReading reading = Read();
  EXPECT_EQ(Text(reading.pcDate, reading.pcTime), "2099-12-31 12:00:00.00");
  EXPECT_EQ(Text(reading.trueDate, reading.trueTime), "2026-12-24 10:00:00.00");
  ASSERT_EQ(Start(1900 * kDayMs).exitCode, 0);  // 2850 days: 2107-10
  EXPECT_EQ(Read().pcDate.year, 2107);
}

}  // namespace
