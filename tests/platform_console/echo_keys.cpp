// A small program of the PC for the terminal-front checks: it shows glyphs and colours, then
// names every key and mouse event on row 3 until 'q' (exit code 5). 'c' runs a second copy of
// itself as a child program, which says so on row 5.
#include <string>

#include "platform/services.h"

namespace {

void Show(const std::string& what) {
  platform::GotoXY(1, 3);
  platform::ClearToEndOfLine();
  platform::WriteText(what);
}

int EchoKeys() {
  using namespace platform;
  SetVideoMode(3);
  SetBackground(1);
  SetForeground(14);
  ClearWindow();
  WriteText("\xC9\xCD\xCD\xBB \x18\x19 \x84\x94\x81\xE1");
  if (!ProgramParams().empty()) {
    GotoXY(1, 5);
    WriteText("I am the child");
  }
  MouseReset();
  MouseSetPosition(320, 96);
  int16_t lastX = 320, lastY = 96;
  for (;;) {
    int16_t x = 0, y = 0;
    uint16_t buttons = 0;
    MouseGetPosition(x, y, buttons);
    if (x != lastX || y != lastY) Show("at " + std::to_string(x) + "," + std::to_string(y));
    lastX = x;
    lastY = y;
    if (MousePressCount(0) > 0) Show("click");
    if (!KeyPressed()) continue;
    const uint8_t key = ReadKey();
    if (key == 'q') return 5;
    if (key == 'c') {
      const int result = RunChildProgram(ProgramPath(), "child");
      Show("child ran: " + std::to_string(result) + ", ended " + std::to_string(ChildExitCode()));
      continue;
    }
    Show(key == 0 ? "ext " + std::to_string(ReadKey()) : "key " + std::to_string(key));
  }
}

}  // namespace

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, EchoKeys); }
