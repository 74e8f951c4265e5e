// The machine after a whole walk-through: nothing on the disks and nothing in the clock changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/wall_clock.h"
#include "tests/demo/demo_fixture.h"
#include "tests/support/screen_text.h"

namespace demo_test {
namespace {

namespace fs = std::filesystem;

using Tree = std::map<std::string, std::string>;  // relative path -> bytes ("<dir>" for folders)

Tree Snapshot(const std::string& root) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).string();
    if (entry.is_directory()) {
      tree[relative] = "<dir>";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      tree[relative] = std::string(std::istreambuf_iterator<char>(in), {}) + "@" +
                       std::to_string(fs::last_write_time(entry.path()).time_since_epoch().count());
    }
  }
  return tree;
}

std::string FullWalkThrough() {
  return InstallKeys() + CalculatorKeys('1', "160000", "24121996") + CalculatorKeys('2', "170000") +
         "x " + CalculatorKeys('3', "180000") + "<Enter>";
}

TEST_F(DemoScenario, MachineUntouchedAfterAWalkThrough) {
  machine_.WriteFile("AUTOEXEC.BAT", std::string("@echo off\r\n"));
  machine_.MakeDir("TAKTWERK");
  machine_.WriteFile("TAKTWERK/TAKTWERK.DAT", std::string(28, '\0'));
  const Tree driveC = Snapshot(machine_.HostPath(""));
  const Tree driveA = Snapshot(disk_);

  // The host's clock stands still, so all that passes is the run's own virtual time.
  const platform::FakeWallClock host(testing_support::UtcSeconds("2026-12-24 09:00:00") * 1000);
  const platform::ScopedWallClock use(host);
  const platform::RunResult result = Run(FullWalkThrough(), "1996-05-10 14:05:00");
  ASSERT_EQ(result.exitCode, 0) << result.screen;

  EXPECT_EQ(Snapshot(machine_.HostPath("")), driveC);
  EXPECT_EQ(Snapshot(disk_), driveA);
  // The machine keeps the deviation the run started with: the PC clock has not moved to the
  // entered times, nor to the entered date, nor by the simulated days, nor by the run's waits.
  platform::Date date;
  platform::Time time;
  ASSERT_TRUE(platform::ReadMachineClock(machine_.dir(), date, time));
  EXPECT_EQ(platform::FormatClockText(date, time), "1996-05-10 14:05:00.00");
}

TEST(DemoEndToEnd, ScriptedWalkThroughThroughPc) {
  testing_support::TestMachine machine;
  machine.WriteFile("AUTOEXEC.BAT", std::string("@echo off\r\n"));
  const Tree before = Snapshot(machine.HostPath(""));
  const std::string screen = machine.dir() + "/screen.txt";
  const std::string walkThrough = InstallKeys() + CalculatorKeys('1', "140600") +
                                  CalculatorKeys('2', "150000") + "x " +
                                  CalculatorKeys('3', "150000");
  auto pcRun = [&](const std::string& keys) {
    const std::string command = "'" + testing_support::BuildDir() + "/pc' --machine '" +
                                machine.dir() + "' --mount A='" + testing_support::DistDir() +
                                "' run --clock '1996-05-10 14:05:00' --screen '" + screen +
                                "' --type '" + keys + "' 'A:\\DEMOTW.EXE' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };

  EXPECT_EQ(pcRun(walkThrough), kScriptUsedUp);  // waiting in the closing menu
  std::ifstream in(screen);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find(" Vielen Dank für das Interesse!"), std::string::npos) << text;
  EXPECT_NE(text.find("Demo wiederholen (z.B. für andere Eingaben)"), std::string::npos);

  EXPECT_EQ(pcRun(walkThrough + "<Enter>"), 0);
  EXPECT_EQ(Snapshot(machine.HostPath("")), before);
}

}  // namespace
}  // namespace demo_test
