#include "tests/dosbuild/runs.h"

#include <strings.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/shell.h"

namespace dos_test {

namespace fs = std::filesystem;
using testing_support::HostFileText;
using testing_support::ShellQuoted;
using testing_support::TestMachine;

std::string DosBuild() { return TAKTWERK_DOS_BUILD; }
std::string DosMissing() { return TAKTWERK_DOS_MISSING; }
std::string SizeBuildDisk() { return TAKTWERK_SIZE_BUILD "/dist"; }

Outcome RunWith(const std::string& tool, const TestMachine& machine, const std::string& disk,
                const std::string& program, const std::string& keys, const std::string& args,
                const std::string& clock) {
  const std::string keyFile = machine.dir() + "/keys.txt";
  const std::string screenFile = machine.dir() + "/screen.txt";
  std::ofstream(keyFile, std::ios::binary) << keys;
  fs::remove(screenFile);
  const std::string command = ShellQuoted(tool) + " --machine=" + ShellQuoted(machine.dir()) +
                              " --mount=" + ShellQuoted("A=" + disk) + " run --keys " +
                              ShellQuoted(keyFile) + " --screen " + ShellQuoted(screenFile) +
                              (clock.empty() ? "" : " --clock " + ShellQuoted(clock)) + " " +
                              ShellQuoted(program) + " " + args + " >" +
                              ShellQuoted(machine.dir() + "/run.out") + " 2>&1";
  Outcome outcome;
  const int status = std::system(command.c_str());
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  outcome.screen = HostFileText(screenFile);
  return outcome;
}

std::string FindOnC(const TestMachine& machine, const std::string& relative) {
  fs::path at = fs::path(machine.dir()) / "C";
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string part = relative.substr(start, end - start);
    bool found = false;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(at, ec)) {
      if (strcasecmp(entry.path().filename().c_str(), part.c_str()) == 0) {
        at = entry.path();
        found = true;
        break;
      }
    }
    if (!found) return {};
    start = end + 1;
  }
  return at.string();
}

std::string ReadOnC(const TestMachine& machine, const std::string& relative) {
  const std::string path = FindOnC(machine, relative);
  return path.empty() ? "(missing " + relative + ")" : HostFileText(path);
}

std::string WithoutClockFields(std::string screen) {
  auto digitsAt = [&](size_t at, size_t count) {
    if (at + count > screen.size()) return false;
    for (size_t i = at; i < at + count; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(screen[i]))) return false;
    }
    return true;
  };
  auto mask = [&](size_t at, size_t count) { screen.replace(at, count, count, '#'); };
  for (size_t i = 0; i < screen.size(); ++i) {
    if (digitsAt(i, 2) && i + 10 <= screen.size() && screen[i + 2] == '.' && digitsAt(i + 3, 2) &&
        screen[i + 5] == '.' && digitsAt(i + 6, 4)) {
      mask(i, 2), mask(i + 3, 2), mask(i + 6, 4);
      i += 9;
    } else if (digitsAt(i, 2) && i + 5 <= screen.size() && screen[i + 2] == ':' &&
               digitsAt(i + 3, 2)) {
      mask(i, 2), mask(i + 3, 2);
      i += 4;
      while (i + 3 < screen.size() + 1 && (screen[i + 1] == ':' || screen[i + 1] == '.') &&
             digitsAt(i + 2, 2)) {
        mask(i + 2, 2);
        i += 3;
      }
    }
  }
  return screen;
}

}  // namespace dos_test
