#pragma once
// Runs a piece of test code as the program of a headless run on a test machine, so the
// platform's services work on that machine.

#include <sys/stat.h>

#include <functional>
#include <string>

#include "platform/launcher.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_machine.h"

namespace machine_tests {

inline std::function<void()>& Body() {
  static std::function<void()> body;
  return body;
}

inline int BodyMain() {
  Body()();
  return 0;
}

inline platform::RunResult RunOn(const platform::RunOptions& options, std::function<void()> body) {
  Body() = std::move(body);
  platform::RunResult result = platform::RunInProcess(options, BodyMain);
  Body() = nullptr;
  return result;
}

inline platform::RunResult RunOn(const testing_support::TestMachine& machine,
                                 std::function<void()> body,
                                 const std::string& clock = "1996-05-10 14:05:00") {
  return RunOn(machine.Options("C:\\TEST.EXE", "", clock), std::move(body));
}

// The host mtime of a file, in seconds since 1970.
inline long long HostMtime(const std::string& hostPath) {
  struct stat info;
  if (stat(hostPath.c_str(), &info) != 0) return -1;
  return static_cast<long long>(info.st_mtim.tv_sec);
}

using testing_support::UtcSeconds;  // wall-clock values read as UTC

}  // namespace machine_tests
