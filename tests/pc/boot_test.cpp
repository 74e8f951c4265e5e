// `pc boot` as a user lives it: a fresh PC, the installation from drive A: at its prompt, and
// the next starts running the installed corrector through C:\AUTOEXEC.BAT.

#include <string>

#include <gtest/gtest.h>

#include "tests/support/screen_text.h"
#include "tests/support/shell.h"
#include "tests/support/test_machine.h"

namespace {

using testing_support::HostFileText;
using testing_support::TestMachine;
using Outcome = testing_support::PcOutcome;

class PcBoot : public ::testing::Test {
 protected:
  // `arguments` are given to the shell as they stand; the distribution disk is drive A:.
  Outcome Pc(const std::string& arguments) {
    return testing_support::RunPc(machine_,
                                  "--mount A='" + testing_support::DistDir() + "' " + arguments);
  }
  Outcome Boot(const std::string& options, const std::string& keys) {
    return Pc("boot " + options + " --type '" + keys + "' --screen '" + machine_.dir() +
              "/screen.txt'");
  }
  double Deviation() { return std::stod(Pc("clock deviation").out); }
  std::string Screen() const { return HostFileText(machine_.dir() + "/screen.txt"); }
  bool ScreenShows(const std::string& text) const {
    return Screen().find(text) != std::string::npos;
  }

  TestMachine machine_;
  // The true time follows the host's zone: in UTC no summer time lengthens or shortens a journey
  // of `--after 8h`, whatever the date.
  testing_support::ScopedHostZone utc_{"UTC0"};
};

TEST_F(PcBoot, InstallAtThePromptThenTheNextStartRunsTheCorrectorAndTheCalculatorAtStageZero) {
  // A morning in May: the starts 8 h and 18 h later are far from the corrector's midnight window
  // (23:55 to 00:05) and from its summer-time switches, whatever the host's hour.
  ASSERT_EQ(Pc("clock set \"1996-05-10 10:00:00\"").status, 0);
  const double setDeviation = Deviation();
  // Install to C:\TAKTWERK, "Ja" to AUTOEXEC.BAT, "Ohne" info lines; then leave the prompt.
  const Outcome install = Boot("", "A:\\INSTALLT<Enter>I<Enter><Enter>JO<Enter>EXIT<Enter>");
  ASSERT_EQ(install.status, 0) << install.err << Screen();
  EXPECT_EQ(HostFileText(machine_.HostPath("AUTOEXEC.BAT")),
            "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS\r\nSET TEMP=C:\\DOS\r\n"
            "\r\nrem *** Taktwerk-Install hat eingef\x81gt: ***\r\n"
            "c:\\taktwerk\\Taktwerk.exe /oa\r\n"
            "rem ***************************************\r\n\r\n");
  ASSERT_EQ(Pc("clock drift -10").status, 0);

  // The next morning: stage 0, so the corrector starts the calculator, which waits in its menu.
  const std::string trueBefore = Pc("clock true").out;
  const Outcome morning = Boot("--after 8h", "");
  EXPECT_EQ(morning.status, 124) << morning.err;
  EXPECT_TRUE(ScreenShows("Setzen der Korrekturwerte f\xC3\xBCr Taktwerk")) << Screen();
  EXPECT_TRUE(ScreenShows("Korrektur berechnen lassen")) << Screen();
  const long long moved = testing_support::UtcSeconds(Pc("clock true").out.substr(0, 19)) -
                          testing_support::UtcSeconds(trueBefore.substr(0, 19));
  EXPECT_GE(moved, 8 * 3600);
  EXPECT_LT(moved, 8 * 3600 + 60);  // and the host's few real seconds
  // 8 h of -10 s a day, and the drift over the run's own (virtual) seconds. Each reading is
  // rounded to 0.01 s, so their difference may lie 0.01 s either side.
  EXPECT_LE(Deviation() - setDeviation, -3.32);
  EXPECT_GT(Deviation() - setDeviation, -3.40);

  // Esc leaves the calculator, a key ends the corrector, AUTOEXEC.BAT ends: no prompt wanted.
  const Outcome evening = Boot("--after 10h --no-prompt", "<Esc><Enter>");
  EXPECT_EQ(evening.status, 0) << evening.err << Screen();
  EXPECT_TRUE(ScreenShows("Justakt wurde vorzeitig oder mit <esc>")) << Screen();
  EXPECT_LE(Deviation() - setDeviation, -7.49);
  EXPECT_GT(Deviation() - setDeviation, -7.60);
}

TEST_F(PcBoot, RefusesBadSpansAndOptionsWithUsageStatus) {
  ASSERT_EQ(Pc("clock loss 5").status, 0);  // a start that happened would show in the deviation
  for (const char* options : {"--after 1w", "--after", "--after 12h1d", "--fast", "--keys"}) {
    SCOPED_TRACE(options);
    const Outcome outcome = Pc(std::string("boot ") + options);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("pc: "), std::string::npos) << outcome.err;
  }
  // Without a terminal a start on the terminal front is refused before any time passes.
  const Outcome noTerminal = Pc("boot --after 3d");
  EXPECT_EQ(noTerminal.status, 1);
  EXPECT_NE(noTerminal.err.find("needs a terminal"), std::string::npos) << noTerminal.err;
  EXPECT_EQ(Pc("clock drift 86400").status, 2);
  EXPECT_EQ(Pc("clock loss 1.2345").status, 2);
  EXPECT_EQ(Pc("clock deviation").out, "+0.00\n");
  EXPECT_FALSE(machine_.Exists("AUTOEXEC.BAT"));  // no start happened
}

}  // namespace
