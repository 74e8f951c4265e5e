#pragma once
// Runs JUSTAKT.EXE in-process on a throw-away machine: C:\TAKTWERK holds the program and its
// TAKTWERK.DAT; keys come from a script and the PC clock starts where the test says.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/correction_record.h"
#include "platform/launcher.h"
#include "tests/support/records.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_machine.h"

namespace calculator_test {

constexpr char kProgram[] = "C:\\TAKTWERK\\JUSTAKT.EXE";
constexpr char kDataFile[] = "TAKTWERK/TAKTWERK.DAT";
// The run stopped while the program waited for input.
constexpr int kScriptUsedUp = platform::kExitScriptUsedUp;

using testing_support::RecordBuilder;

// The screen helpers, as the tests here call them.
using testing_support::Golden;
using testing_support::Picture;
using testing_support::Row;
using testing_support::ScreenShows;
using testing_support::TrimmedPicture;

class CalculatorScenario : public ::testing::Test {
 protected:
  void WriteRecord(const common::CorrectionRecord& record);
  platform::RunResult Run(const std::string& keys, const std::string& clock);
  // Runs the program with a save that first makes TAKTWERK.DAT read-only on the host.
  platform::RunResult RunWithReadOnlyAtSave(const std::string& keys, const std::string& clock);
  std::vector<uint8_t> FileBytes() const { return machine_.ReadFile(kDataFile); }
  common::CorrectionRecord SavedRecord() const;
  std::string MachineClock() const;  // "YYYY-MM-DD HH:MM:SS.hh"
  uint32_t FileStamp() const;        // the packed DOS stamp of TAKTWERK.DAT
  // After `keys` left stage 0 in memory (a rejection or a failed undo), a key brings the main
  // menu of stage 0 (four items, no set date), and Esc there ends without touching the file.
  void ExpectStageZeroInMemoryOnly(const std::string& keys, const std::string& clock,
                                   const std::vector<uint8_t>& fileBefore);

  testing_support::TestMachine machine_;
};

}  // namespace calculator_test
