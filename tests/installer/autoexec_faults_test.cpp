// The start-up file update when things go wrong: at every moment C:\AUTOEXEC.BAT is the old text
// or the complete new one, and C:\AUTOEXEC.COC, when there, is the old text.

#include <gtest/gtest.h>

#include <string>

#include "platform/fault_injection.h"
#include "tests/installer/installer_scenario.h"
#include "tests/support/screen_text.h"

namespace installer_test {
namespace {

namespace fault = platform::fault_injection;
using fault::FileStep;

const std::string kKeys = "I<Enter><Enter>JO<Enter>";  // to c:\taktwerk, "Ja", "Ohne", end box
const std::string kOld = "@ECHO OFF\r\nPATH C:\\DOS\r\nWIN\r\n\x1A after the end";
const std::string kNew =
    "@ECHO OFF\r\nPATH C:\\DOS\r\n\r\nrem *** Taktwerk-Install hat eingef\x81gt: ***\r\n"
    "c:\\taktwerk\\Taktwerk.exe /oa\r\nrem ***************************************\r\n\r\nWIN\r\n";

struct Faults {
  Faults() { fault::Clear(); }
  ~Faults() { fault::Clear(); }
};

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

struct Counts {
  int beforeUpdate = 0;  // the copy and the data file
  int all = 0, commits = 0;
};

Counts StepsOfACleanRun() {
  Counts counts;
  {
    InstallerScenario scenario;
    scenario.machine.WriteFile("AUTOEXEC.BAT", kOld);
    fault::Clear();
    EXPECT_EQ(scenario.RunKeys("I<Enter><Enter>N<Enter>").exitCode, 0);
    counts.beforeUpdate = fault::StepsTaken();
  }
  InstallerScenario scenario;
  scenario.machine.WriteFile("AUTOEXEC.BAT", kOld);
  fault::Clear();
  EXPECT_EQ(scenario.RunKeys(kKeys).exitCode, 0);
  EXPECT_EQ(Text(scenario.machine.ReadFile("AUTOEXEC.BAT")), kNew);
  EXPECT_EQ(Text(scenario.machine.ReadFile("autoexec.coc")), kOld);
  counts.all = fault::StepsTaken();
  counts.commits = fault::StepsTaken(FileStep::kCommit);
  return counts;
}

TEST(AutoexecFaults, AKillAtAnyStepLeavesTheOldStartUpFileOrTheNewOne) {
  const Faults faults;
  const Counts clean = StepsOfACleanRun();
  ASSERT_GT(clean.all, clean.beforeUpdate);
  for (int stop = clean.beforeUpdate; stop <= clean.all + 1; ++stop) {
    SCOPED_TRACE("killed before file step " + std::to_string(stop));
    InstallerScenario scenario;
    scenario.machine.WriteFile("AUTOEXEC.BAT", kOld);
    fault::Clear();
    fault::StopBeforeStep(stop);
    const platform::RunResult result = scenario.RunKeys(kKeys);
    EXPECT_EQ(result.exitCode, stop <= clean.all ? fault::kExitKilled : 0);
    ASSERT_TRUE(scenario.machine.Exists("AUTOEXEC.BAT"));
    const std::string autoexec = Text(scenario.machine.ReadFile("AUTOEXEC.BAT"));
    EXPECT_TRUE(autoexec == kOld || autoexec == kNew) << autoexec;
    if (scenario.machine.Exists("autoexec.coc")) {
      EXPECT_EQ(Text(scenario.machine.ReadFile("autoexec.coc")), kOld);
    } else {
      EXPECT_EQ(autoexec, kOld);  // the new text comes only after the backup
    }
  }
}

TEST(AutoexecFaults, ARefusedStepReportsTheOldFileKeptAndLeavesNoBackup) {
  const Faults faults;
  const Counts clean = StepsOfACleanRun();
  const struct {
    const char* name;
    FileStep step;
    int nth;
  } cases[] = {
      {"the backup refused its place", FileStep::kCommit, clean.commits - 1},
      {"the new start-up file refused its place", FileStep::kCommit, clean.commits},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstallerScenario scenario;
    scenario.machine.WriteFile("AUTOEXEC.BAT", kOld);
    fault::Clear();
    fault::RefuseStep(c.step, platform::kAccessDenied, c.nth);
    const platform::RunResult partWay = scenario.RunKeys("I<Enter><Enter>JO");
    EXPECT_NE(partWay.screen.find(" Fehler: kann C:\\AUTOEXEC.BAT nicht schreiben!"),
              std::string::npos)
        << partWay.screen;
    EXPECT_NE(partWay.screen.find(" Die alte Version ist unver\xC3\xA4ndert erhalten."),
              std::string::npos);
    EXPECT_EQ(Text(scenario.machine.ReadFile("AUTOEXEC.BAT")), kOld);
    EXPECT_FALSE(scenario.machine.Exists("autoexec.coc"));
  }
}

TEST(AutoexecFaults, TheBackupKeepsTheOldStamp) {
  InstallerScenario scenario;
  scenario.machine.WriteFile("AUTOEXEC.BAT", kOld);
  const long long old = testing_support::UtcSeconds(1994, 11, 3, 9, 12, 44);
  InstallerScenario::SetMtime(scenario.machine.HostPath("AUTOEXEC.BAT"), old);
  ASSERT_EQ(scenario.RunKeys(kKeys).exitCode, 0);
  EXPECT_EQ(InstallerScenario::Mtime(scenario.machine.HostPath("autoexec.coc")), old);
}

}  // namespace
}  // namespace installer_test
