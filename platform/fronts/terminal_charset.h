#pragma once
// The character set of the user's locale, in which the terminal front shows code page 437 and
// reads what is typed: UTF-8, or an 8-bit set (ISO-8859-1, -15, CP437, CP850 ...) through
// iconv, with the terminal's line-drawing set (terminfo acsc) for the box characters that set
// lacks. The C locale names no set of its own; its terminals are taken for UTF-8 ones.

#include <string>

#include "platform/fronts/terminal_input.h"

namespace platform::terminal {

struct TerminalCharset {
  bool utf8 = true;
  std::string glyphs[256];     // what the terminal is sent for each code page 437 code
  bool lineDrawing[256] = {};  // that glyph is in the line-drawing set (between smacs and rmacs)
  HighBytes typed{};           // 8-bit: the code page 437 code of each typed byte 0x80-0xFF
};

// For the locale's `codeset` (as nl_langinfo(CODESET) names it) on a terminal whose line-drawing
// characters are `acsc` (pairs: the VT100 character, then the terminal's; empty: none). A set
// that iconv does not know is taken for UTF-8.
TerminalCharset CharsetFor(const std::string& codeset, const std::string& acsc);

}  // namespace platform::terminal
