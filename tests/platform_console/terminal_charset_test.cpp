// Code page 437 in the locale's character set: what an 8-bit terminal is sent for each code,
// and what its typed bytes are. The sets come from iconv, which needs no locale installed.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing.h"

namespace {

using platform::terminal::CharsetFor;
using platform::terminal::InputDecoder;
using platform::terminal::InputEvent;
using platform::terminal::TerminalCharset;
using platform::terminal::XtermCaps;

const std::string kXtermLines = XtermCaps().lineDrawingPairs;
const std::string kLinuxLines = "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

TEST(TerminalCharset, EachCodeIsOneCharacterOfTheSet) {
  struct Case {
    const char* name;
    const char* codeset;
    const std::string* lines;
    uint8_t code;
    std::string glyph;
    bool lineDrawing;
  };
  const Case cases[] = {
      {"UTF-8: ä", "UTF-8", &kXtermLines, 0x84, "ä", false},
      {"UTF-8: ═", "UTF-8", &kXtermLines, 0xCD, "═", false},
      {"the C locale is taken for UTF-8", "ANSI_X3.4-1968", &kXtermLines, 0xC9, "╔", false},
      {"Latin-1: ä", "ISO-8859-1", &kXtermLines, 0x84, "\xE4", false},
      {"Latin-1: Ü", "ISO-8859-1", &kXtermLines, 0x9A, "\xDC", false},
      {"Latin-1: ß", "ISO-8859-1", &kXtermLines, 0xE1, "\xDF", false},
      {"Latin-1: °", "ISO-8859-1", &kXtermLines, 0xF8, "\xB0", false},
      {"Latin-1: letters stay", "ISO-8859-1", &kXtermLines, 'A', "A", false},
      {"Latin-1: ═ in line drawing", "ISO-8859-1", &kXtermLines, 0xCD, "q", true},
      {"Latin-1: ╔ in line drawing", "ISO-8859-1", &kXtermLines, 0xC9, "l", true},
      {"Latin-1: │ in line drawing", "ISO-8859-1", &kXtermLines, 0xB3, "x", true},
      {"Latin-1: ▒ in line drawing", "ISO-8859-1", &kXtermLines, 0xB1, "a", true},
      {"Latin-1: █ where the terminal has the block", "ISO-8859-1", &kLinuxLines, 0xDB, "0", true},
      {"Latin-1: █ where it has none", "ISO-8859-1", &kXtermLines, 0xDB, "#", false},
      {"Latin-1: ↑ where the terminal has the arrow", "ISO-8859-1", &kLinuxLines, 0x18, "-", true},
      {"Latin-1: ↓ where it has none", "ISO-8859-1", &kXtermLines, 0x19, "v", false},
      {"Latin-1 without line drawing: ═", "ISO-8859-1", nullptr, 0xCD, "-", false},
      {"Latin-1 without line drawing: ╗", "ISO-8859-1", nullptr, 0xBB, "+", false},
      {"Latin-1: what has no look-alike", "ISO-8859-1", &kXtermLines, 0x01, "?", false},
      {"Latin-9: ä", "ISO-8859-15", &kXtermLines, 0x84, "\xE4", false},
      {"CP850 has the double lines", "CP850", &kXtermLines, 0xCD, "\xCD", false},
      {"CP850: ü", "CP850", &kXtermLines, 0x81, "\x81", false},
      {"CP437 is itself", "CP437", &kXtermLines, 0xB3, "\xB3", false},
      {"a set iconv does not know is taken for UTF-8", "NO-SUCH-SET", &kXtermLines, 0x84, "ä",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TerminalCharset charset = CharsetFor(c.codeset, c.lines ? *c.lines : std::string());
    EXPECT_EQ(charset.glyphs[c.code], c.glyph);
    EXPECT_EQ(charset.lineDrawing[c.code], c.lineDrawing);
  }
}

TEST(TerminalCharset, NoCodeIsSentAsAControlOrAsUtf8) {
  for (const char* codeset : {"ISO-8859-1", "ISO-8859-15", "CP850", "CP437", "KOI8-R"}) {
    SCOPED_TRACE(codeset);
    const TerminalCharset charset = CharsetFor(codeset, kXtermLines);
    EXPECT_FALSE(charset.utf8);
    for (int code = 0; code < 256; ++code) {
      SCOPED_TRACE(code);
      ASSERT_EQ(charset.glyphs[code].size(), 1u);
      const auto byte = static_cast<uint8_t>(charset.glyphs[code][0]);
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F);
    }
  }
}

TEST(TerminalCharset, TypedBytesOfTheSetAreCodePage437Keys) {
  const TerminalCharset latin1 = CharsetFor("ISO-8859-1", kXtermLines);
  InputDecoder decoder(platform::terminal::TerminalFamily::kXterm, &latin1.typed);
  decoder.Feed("\xE4\xF6\xFC\xDF\xC4\xA7x\x80\xBE", 0);  // äöüßÄ§x, a C1 control, ¾
  std::string codes;
  InputEvent event;
  while (decoder.Next(event)) codes += static_cast<char>(event.character);
  EXPECT_EQ(codes, "\x84\x94\x81\xE1\x8E\x15x");
  const TerminalCharset cp850 = CharsetFor("CP850", kXtermLines);
  EXPECT_EQ(cp850.typed[0x84 - 0x80], 0x84);  // ä
  EXPECT_EQ(cp850.typed[0xE1 - 0x80], 0xE1);  // ß
}

}  // namespace
