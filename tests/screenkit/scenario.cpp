#include "tests/screenkit/scenario.h"

#include <utility>

#include "platform/cp437.h"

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

char HexDigit(int value) { return "0123456789ABCDEF"[value & 15]; }

}  // namespace

screenkit::KitProfile ProfileOf(Program program) {
  switch (program) {
    case Program::kCalculator: return screenkit::CalculatorProfile();
    case Program::kInstaller: return screenkit::InstallerProfile();
    case Program::kCorrector: return screenkit::CorrectorProfile();
    case Program::kDemo: return screenkit::DemoProfile(screenkit::ClockSource{});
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

std::string Picture(int left, int top, int right, int bottom, Show show) {
  std::string picture;
  for (int row = top; row <= bottom; ++row) {
    std::string line;
    for (int column = left; column <= right; ++column) {
      const platform::Cell cell =
          platform::ScreenCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
      switch (show) {
        case Show::kCharacters: line += static_cast<char>(cell.character); break;
        case Show::kBackgrounds: line += HexDigit((cell.attr >> 4) & 7); break;
        case Show::kForegrounds: line += HexDigit(cell.attr & 15); break;
      }
    }
    picture += (show == Show::kCharacters ? platform::Cp437ToUtf8(line) : line) + "\n";
  }
  return picture;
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
