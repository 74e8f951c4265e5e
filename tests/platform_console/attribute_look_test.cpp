// How the PC's attributes look on the terminal: its colours where it has them, and on a
// monochrome terminal the looks that keep windows, bars and the screen between them apart.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "platform/testing.h"

namespace {

using platform::terminal::Look;
using platform::terminal::LookOf;

Look Colours(int foreground, int background, bool bold = false) {
  Look look;
  look.foreground = foreground;
  look.background = background;
  look.bold = bold;
  return look;
}
Look Mono(bool bold, bool reverse, bool underline, bool hidden = false, bool blink = false) {
  Look look;
  look.bold = bold;
  look.reverse = reverse;
  look.underline = underline;
  look.hidden = hidden;
  look.blink = blink;
  return look;
}

TEST(AttributeLook, EachAttributeLooksAsTheTerminalCanShowIt) {
  struct Case {
    const char* name;
    int colours;
    uint8_t attr;
    Look look;
  };
  const Case cases[] =
      {
          // PC colours are ANSI's with bits 0 and 2 swapped: PC 1 blue is ANSI 4, PC 4 red ANSI 1.
          {"grey on blue, 16 colours", 16, 0x17, Colours(7, 4)},
          {"yellow on red, 16 colours", 16, 0x4E, Colours(11, 1)},
          {"yellow on red, 8 colours: bright as bold", 8, 0x4E, Colours(3, 1, true)},
          {"blinking white on cyan", 16, 0xBF,
           [] {
    Look look = Colours(15, 6);
    look.blink = true;
    return look;
           }()},
          // Monochrome: the screen's dark grounds plain, windows reverse, bars underlined.
          {"DOS's grey on black", 0, 0x07, Mono(false, false, false)},
          {"the screen between the windows: grey on blue", 0, 0x17, Mono(false, false, false)},
          {"a title in white on blue", 0, 0x1F, Mono(true, false, false)},
          {"the shadow: black on blue does not show", 0, 0x10, Mono(false, false, false, true)},
          {"black on black does not show", 0, 0x00, Mono(false, false, false, true)},
          {"dark grey on black shows", 0, 0x08, Mono(true, false, false)},
          {"a cyan window's red text", 0, 0x34, Mono(false, true, false)},
          {"a green window's black text", 0, 0x20, Mono(false, true, false)},
          {"the dialog's yellow on red", 0, 0x4E, Mono(true, true, false)},
          {"the key line's black on brown", 0, 0x60, Mono(false, true, false)},
          {"the chosen item on light grey", 0, 0x74, Mono(false, false, true)},
          {"the chosen item on magenta", 0, 0x5F, Mono(true, false, true)},
          {"the back prompt's dark grey on light grey", 0, 0x78, Mono(true, false, true)},
          {"blinking", 0, 0x87, Mono(false, false, false, false, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LookOf(c.attr, c.colours), c.look);
  }
}

// What a menu shows on a monochrome terminal: its window, the chosen item's bar (light grey or
// magenta, or the demo's blue) and the screen around are three different looks.
TEST(AttributeLook, OnAMonochromeTerminalAMenuBarStandsOutOfItsWindow) {
  auto key = [](const Look& l) { return std::make_tuple(l.reverse, l.underline, l.hidden); };
  const uint8_t windows[] = {0x20, 0x30, 0x40, 0x60};  // green, cyan, red, brown
  const uint8_t bars[] = {0x70, 0x50, 0x10};           // light grey, magenta, blue
  for (const uint8_t window : windows) {
    for (const uint8_t bar : bars) {
      SCOPED_TRACE(std::to_string(window) + " " + std::to_string(bar));
      EXPECT_NE(key(LookOf(window, 0)), key(LookOf(bar | 0x0F, 0)));
    }
    EXPECT_NE(key(LookOf(window, 0)), key(LookOf(0x17, 0)));  // the blue screen around
  }
}

}  // namespace
