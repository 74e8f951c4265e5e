#pragma once
// Runs of the programs through `pc` and `dosrun` for the tests that hold the platforms and the
// builds together, and what they compare: files on C:, screens without their clock fields.

#include <string>

#include "tests/support/test_machine.h"

namespace dos_test {

// The DOS build that the test build made (dos-disk/), empty when it is not tested, and why not.
std::string DosBuild();
std::string DosMissing();
// The size build (MinSizeRel with link-time optimisation) of the demo: its disk holds DEMOTW.EXE.
std::string SizeBuildDisk();

struct Outcome {
  int exitCode = -1;
  std::string screen;
};

// `tool` (pc or dosrun) runs `program` headless on the machine with `disk` as drive A:; the
// PC clock starts at `clock` when one is given.
Outcome RunWith(const std::string& tool, const testing_support::TestMachine& machine,
                const std::string& disk, const std::string& program, const std::string& keys,
                const std::string& args = "", const std::string& clock = "");

// The host file of a DOS path below C:\ ("TAKTWERK/TAKTWERK.DAT"), names compared without
// regard to case as DOS does; empty when there is none.
std::string FindOnC(const testing_support::TestMachine& machine, const std::string& relative);
std::string ReadOnC(const testing_support::TestMachine& machine, const std::string& relative);

// Dates and times on the screen come from the clock, which the platforms share only with a
// pinned clock: the digits of every "dd.dd.dddd" and "dd:dd" (with ":dd" and ".dd" after it)
// become '#'.
std::string WithoutClockFields(std::string screen);

}  // namespace dos_test
