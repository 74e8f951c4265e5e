#pragma once
// A throw-away machine directory for a test, with helpers to put host files on its drives.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/launcher.h"

namespace testing_support {

class TestMachine {
 public:
  TestMachine();   // a fresh, empty machine directory with drive C:
  ~TestMachine();  // removes it
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  const std::string& dir() const { return dir_; }
  // Host path of a file on drive C:, given relative to its root with '/' ("TAKTWERK/X.DAT").
  std::string HostPath(const std::string& relative) const;
  void WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  std::vector<uint8_t> ReadFile(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void MakeDir(const std::string& relative) const;
  // Options for a headless run on this machine, starting at `clock`.
  platform::RunOptions Options(const std::string& program, const std::string& keys = {},
                               const std::string& clock = "1996-05-10 14:05:00") const;

 private:
  std::string dir_;
};

// Where the build put its programs (build/dist) and the `pc` launcher.
std::string BuildDir();
std::string DistDir();

// The bytes of a host file; empty when it cannot be read.
std::string HostFileText(const std::string& path);

}  // namespace testing_support
