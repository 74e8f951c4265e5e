#pragma once
// Runs INSTALLT.EXE in this process on a throw-away machine, started as A:\INSTALLT.EXE from a
// disk that holds a copy of the seven distribution files.

#include <string>
#include <vector>

#include "platform/launcher.h"
#include "tests/support/records.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_machine.h"

namespace installer_test {

// The kit's helpers, as the tests here call them.
using testing_support::Golden;
using testing_support::RecordBuilder;
using testing_support::RecordFileBytes;
using testing_support::Row;
using testing_support::TrimmedPicture;

extern const char* const kDistFiles[7];

class InstallerScenario {
 public:
  InstallerScenario();
  testing_support::TestMachine machine;
  std::string disk;  // host folder of drive A:

  platform::RunResult RunKeys(const std::string& keys);
  std::string DiskPath(const std::string& name) const { return disk + "/" + name; }
  // The mtime of a host file in whole seconds (the DOS stamp keeps two-second steps).
  static long long Mtime(const std::string& hostPath);
  static void SetMtime(const std::string& hostPath, long long seconds);
  static std::vector<uint8_t> ReadHost(const std::string& hostPath);
  static void WriteHost(const std::string& hostPath, const std::string& bytes);
  uint64_t BytesOnC() const;

  platform::RunOptions options;
};

}  // namespace installer_test
