#pragma once
// How a PC attribute (foreground in bits 0-3, background in bits 4-6, blink in bit 7) looks on
// the user's terminal: pure rules.

#include <cstdint>

namespace platform::terminal {

struct Look {
  int foreground = -1, background = -1;  // ANSI colour numbers; -1: none
  bool bold = false, blink = false, reverse = false, underline = false;
  bool hidden = false;  // the glyph does not show: a blank goes in its place
  bool operator==(const Look& o) const {
    return foreground == o.foreground && background == o.background && bold == o.bold &&
           blink == o.blink && reverse == o.reverse && underline == o.underline &&
           hidden == o.hidden;
  }
};

// `colours`: 16, 8, or 0 for a terminal with fewer than 8 colours. Those get what a monochrome
// adapter makes of a colour screen, so that windows, the chosen item of a menu, its bar and the
// screen between the windows still tell apart: the dark backgrounds (black, blue) are plain,
// the windows' (green, cyan, red, brown) reverse video, the bars' (magenta, light grey)
// underlined; a bright foreground is bold; black on a dark background does not show.
Look LookOf(uint8_t attr, int colours);

}  // namespace platform::terminal
