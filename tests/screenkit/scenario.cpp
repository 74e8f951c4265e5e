#include "tests/screenkit/scenario.h"

#include <utility>

namespace kit_test {

namespace {

Program gProgram = Program::kCalculator;
std::function<void()> gBody;

int ScenarioMain() {
  screenkit::StartKit(ProfileOf(gProgram));
  platform::SetVideoMode(3);
  platform::SetBackground(1);
  platform::ClearWindow();
  gBody();
  return 0;
}

}  // namespace

screenkit::KitProfile ProfileOf(Program program) {
  switch (program) {
    case Program::kCalculator: return screenkit::CalculatorProfile();
    case Program::kInstaller: return screenkit::InstallerProfile();
    case Program::kCorrector: return screenkit::CorrectorProfile();
    case Program::kDemo: return screenkit::DemoProfile(screenkit::PcClock());
  }
  return screenkit::CalculatorProfile();
}

const char* NameOf(Program program) {
  switch (program) {
    case Program::kCalculator: return "calculator";
    case Program::kInstaller: return "installer";
    case Program::kCorrector: return "corrector";
    case Program::kDemo: return "demo";
  }
  return "?";
}

int CountOf(const std::string& text, char character) {
  int count = 0;
  for (char c : text) count += c == character;
  return count;
}

platform::RunOptions KitScenario::Options(const std::string& keys, const std::string& clock) const {
  return machine_.Options("C:\\KITTEST.EXE", keys, clock);
}

platform::RunResult KitScenario::Run(Program program, std::function<void()> body,
                                     const std::string& keys, const std::string& clock) {
  return Run(program, std::move(body), Options(keys, clock));
}

platform::RunResult KitScenario::Run(Program program, std::function<void()> body,
                                     platform::RunOptions options) {
  gProgram = program;
  gBody = std::move(body);
  platform::RunResult result = platform::RunInProcess(options, ScenarioMain);
  gBody = nullptr;
  return result;
}

}  // namespace kit_test
