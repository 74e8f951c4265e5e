// A program that waits the way the menus do: a poll loop that reads the clock on every pass and
// rewrites one 8-character field when the second changes, until a key comes.
#include <cstdio>

#include "platform/services.h"

namespace {

int IdleClock() {
  using namespace platform;
  SetVideoMode(3);
  SetBackground(1);
  SetForeground(7);
  ClearWindow();
  GotoXY(2, 22);
  WriteText("Akt. Uhr:");
  SetCursorShape(0x20, 0);
  uint16_t lastSecond = 66;
  for (;;) {
    const Time now = GetSystemTime();
    if (now.second != lastSecond) {
      lastSecond = now.second;
      char field[32];
      std::snprintf(field, sizeof field, "%02u:%02u:%02u", now.hour, now.minute, now.second);
      SetTextWindow(25, 22, 33, 22);
      WriteText(field);
      SetTextWindow(1, 1, 80, 25);
    }
    if (KeyPressed()) {
      ReadKey();
      return 0;
    }
  }
}

}  // namespace

int main(int argc, char** argv) { return platform::RunProgram(argc, argv, IdleClock); }
