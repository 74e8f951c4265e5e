#pragma once
// A test machine with C:\TAKTWERK holding a TAKTWERK.DAT with a chosen stamp, and runs of the
// corrector on it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/correction_record.h"
#include "platform/launcher.h"
#include "tests/support/records.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_machine.h"

namespace corrector_testing {

constexpr char kProgram[] = "C:\\TAKTWERK\\TAKTWERK.EXE";
constexpr char kDataFile[] = "TAKTWERK/TAKTWERK.DAT";

class CorrectorRun : public ::testing::Test {
 protected:
  testing_support::TestMachine machine;

  void WriteRecord(const common::CorrectionRecord& record, const std::string& stamp);
  common::CorrectionRecord ReadRecord() const;
  std::string DataFileStamp() const;  // "YYYY-MM-DD HH:MM:SS"
  // Puts STANDIN.EXE on the machine as C:\TAKTWERK\JUSTAKT.EXE, ending with `exitCode`.
  void InstallCalculator(int exitCode) const;

  platform::RunResult Run(const std::vector<std::string>& args, const std::string& clock,
                          const std::string& keys = {}, uint16_t videoMode = 3) const;
  platform::RunResult RunWith(platform::ProgramMain programMain,
                              const std::vector<std::string>& args, const std::string& clock,
                              const std::string& keys = {}) const;
};

// The screen helpers, as the tests here call them.
using testing_support::Golden;
using testing_support::ToneText;
using testing_support::TrimmedPicture;

}  // namespace corrector_testing
