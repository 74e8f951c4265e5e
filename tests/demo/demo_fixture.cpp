#include "tests/demo/demo_fixture.h"

#include <filesystem>
#include <fstream>

#include "demo/demo.h"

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
