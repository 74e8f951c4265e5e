#include "platform/fronts/attribute_look.h"

namespace platform::terminal {
namespace {

// PC colours are ANSI colours with bits 0 and 2 swapped (PC 1 blue, 4 red).
int AnsiColour(int pc) { return ((pc & 1) << 2) | (pc & 2) | ((pc >> 2) & 1); }

enum class Ground : uint8_t { kDark, kWindow, kBar };

constexpr Ground kGrounds[8] = {
    Ground::kDark,    // black: the screen of DOS
    Ground::kDark,    // blue: the screen between the windows
    Ground::kWindow,  // green
    Ground::kWindow,  // cyan
    Ground::kWindow,  // red
    Ground::kBar,     // magenta: chosen items
    Ground::kWindow,  // brown
    Ground::kBar,     // light grey: chosen items, prompts
};

Look MonochromeLook(int foreground, int background) {
  Look look;
  look.bold = (foreground & 8) != 0;
  switch (kGrounds[background]) {
    case Ground::kDark: look.hidden = foreground == 0; break;
    case Ground::kWindow: look.reverse = true; break;
    case Ground::kBar: look.underline = true; break;
  }
  return look;
}

}  // namespace

Look LookOf(uint8_t attr, int colours) {
  const int foreground = attr & 0x0F, background = (attr >> 4) & 0x07;
  Look look;
  if (colours < 8) {
    look = MonochromeLook(foreground, background);
  } else {
    look.foreground = AnsiColour(foreground & 7);
    if (foreground & 8) {
      if (colours >= 16) {
        look.foreground += 8;
      } else {
        look.bold = true;  // 8 colours: bright shows as bold
      }
    }
    look.background = AnsiColour(background);
  }
  look.blink = (attr & 0x80) != 0;
  return look;
}

}  // namespace platform::terminal
