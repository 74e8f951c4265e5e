// The demo's walk-through to its end on three builds: this build's, the size build's (MinSizeRel
// with link-time optimisation, where GCC once dropped the simulated days and with them all but
// the first stage) and the DOS build's in DOSBox. At every stop the same exit code and the same
// screen, on a pinned clock.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/dosbuild/runs.h"
#include "tests/support/test_machine.h"

namespace {

using dos_test::Outcome;
using testing_support::TestMachine;

// Each stop adds its keys to those of the stops before; there the demo waits, or has ended.
struct Stop {
  const char* where;
  const char* keys;
};
const Stop kStops[] = {
    {"start screen", ""},
    {"installer's menu", "x"},
    {"installation folder", "I"},
    {"source folder", "<Enter>"},
    {"AUTOEXEC question", "<Enter>"},
    {"information lines question", "J"},
    {"installer's end", "M"},
    {"first stage", " "},
    {"calculator's menu", "x"},
    {"calculation menu", "r"},
    {"first step question", "1"},
    {"time entry", "o"},
    {"date entry", "160000<Enter>"},
    {"first step confirmation", "24121996<Enter>"},
    {"first step's notice", "o"},
    {"factor stage", " "},
    {"calculator a week later", "x"},
    {"factor time entry", "r2o"},
    {"measured deviation", "170000<Enter>"},
    {"new factor", "o"},
    {"correction stage", " "},
    {"corrector's panel", "x"},
    {"delay stage", " "},
    {"calculator after ten corrections", "x"},
    {"delay time entry", "r3o"},
    {"delay", "180000<Enter>"},
    {"delay's notice", "o"},
    {"closing menu", " "},
    {"end", "<Enter>"},
};
constexpr int kStopCount = sizeof kStops / sizeof kStops[0];
constexpr char kClock[] = "1996-05-10 14:05:00";

class DemoWalkThrough : public ::testing::TestWithParam<int> {
 protected:
  static std::string KeysTo(int stop) {
    std::string keys;
    for (int i = 0; i <= stop; ++i) keys += kStops[i].keys;
    return keys;
  }

  Outcome RunDemo(const std::string& tool, const std::string& disk) {
    TestMachine machine;
    return dos_test::RunWith(tool, machine, disk, "A:\\DEMOTW.EXE", KeysTo(GetParam()), "", kClock);
  }
};

TEST_P(DemoWalkThrough, SameScreenOnEveryBuild) {
  const std::string pc = testing_support::BuildDir() + "/pc";
  const Outcome here = RunDemo(pc, testing_support::DistDir());
  EXPECT_EQ(here.exitCode, GetParam() + 1 == kStopCount ? 0 : 124) << here.screen;

  const Outcome sized = RunDemo(pc, dos_test::SizeBuildDisk());
  EXPECT_EQ(sized.exitCode, here.exitCode);
  EXPECT_EQ(sized.screen, here.screen) << "the size build";

  if (dos_test::DosBuild().empty()) {
    GTEST_SKIP() << "DOS build not tested: " << dos_test::DosMissing();
  }
  const Outcome dos = RunDemo(dos_test::DosBuild() + "/dosrun", dos_test::DosBuild() + "/dist");
  EXPECT_EQ(dos.exitCode, here.exitCode);
  EXPECT_EQ(dos.screen, here.screen) << "the DOS build";
}

std::string StopName(const ::testing::TestParamInfo<int>& info) {
  std::string name = std::to_string(info.param) + "_";
  for (const char* c = kStops[info.param].where; *c; ++c) {
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Stops, DemoWalkThrough, ::testing::Range(0, kStopCount), StopName);

}  // namespace
