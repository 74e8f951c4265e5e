#include "tests/demo/demo_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "demo/demo.h"
#include "platform/cp437.h"

namespace demo_test {

std::string InstallKeys(char displayAnswer) {
  return std::string("xI<Enter><Enter>J") + displayAnswer + " ";
}

std::string UpdateKeys() { return "xU<Enter><Enter> "; }

std::string CalculatorKeys(char item, const std::string& time, const std::string& date) {
  std::string keys = "x";
  keys += "r";
  keys += item;
  keys += "o" + time + "<Enter>";
  if (item == '1') keys += date + "<Enter>";
  return keys + "o ";
}

std::string Row(const platform::RunResult& result, int row) {
  std::istringstream lines(result.screen);
  std::string line;
  for (int i = 1; i <= row && std::getline(lines, line); ++i) {
    if (i == row) return line;
  }
  return {};
}

bool ScreenShows(const platform::RunResult& result, const std::string& text) {
  return result.screen.find(text) != std::string::npos;
}

std::string Picture(int left, int top, int right, int bottom) {
  std::string picture;
  for (int row = top; row <= bottom; ++row) {
    std::string line;
    for (int column = left; column <= right; ++column) {
      line += static_cast<char>(
          platform::ScreenCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row)).character);
    }
    picture += platform::Cp437ToUtf8(line) + "\n";
  }
  return picture;
}

DemoScenario::DemoScenario() {
  disk_ = machine_.dir() + "/disk";
  std::filesystem::create_directories(disk_);
  std::ofstream(disk_ + "/LIESMICH.TXT", std::ios::binary) << "Taktwerk\r\nZweite Zeile\r\n";
  options_ = machine_.Options("A:\\DEMOTW.EXE");
  options_.mounts.push_back({'A', disk_});
}

platform::RunResult DemoScenario::Run(const std::string& keys, const std::string& clock) {
  options_.keys = keys;
  options_.clock = clock;
  return platform::RunInProcess(options_, demo::DemoMain);
}

}  // namespace demo_test
