// Code page 437 in the locale's character set, one glyph a cell: the set's own character, else
// the terminal's line-drawing character, else a look-alike of plain ASCII.
#include "platform/fronts/terminal_charset.h"

#include <iconv.h>
#include <strings.h>

#include <cstring>

#include "platform/core/cp437.h"

namespace platform::terminal {
namespace {

bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

bool NamesUtf8(const std::string& codeset) {
  return SameName(codeset, "UTF-8") || SameName(codeset, "UTF8") ||
         SameName(codeset, "ANSI_X3.4-1968") || SameName(codeset, "ASCII") || codeset.empty();
}

// One conversion direction; Convert gives false for what the other set lacks.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from)
      : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (Ready()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Ready() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  bool Convert(const std::string& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* input = const_cast<char*>(in.data());
    size_t inputLeft = in.size();
    char* output = buffer;
    size_t outputLeft = sizeof buffer;
    if (iconv(cd_, &input, &inputLeft, &output, &outputLeft) == static_cast<size_t>(-1) ||
        inputLeft != 0) {
      return false;
    }
    out.assign(buffer, static_cast<size_t>(output - buffer));
    return true;
  }

 private:
  iconv_t cd_;
};

// The VT100 line-drawing character that draws a glyph of code page 437; 0: none. Double lines
// are drawn single, the blocks and shades with the set's block and checkerboard.
char LineDrawingOf(char32_t c) {
  struct Group {
    const char32_t* glyphs;
    char vt100;
  };
  static const Group kGroups[] = {
      {U"─═", 'q'},   {U"│║", 'x'},     {U"┌╔╒╓", 'l'}, {U"┐╗╕╖", 'k'}, {U"└╚╘╙", 'm'},
      {U"┘╝╛╜", 'j'}, {U"├╠╞╟", 't'},   {U"┤╣╡╢", 'u'}, {U"┬╦╤╥", 'w'}, {U"┴╩╧╨", 'v'},
      {U"┼╬╪╫", 'n'}, {U"█▄▀▌▐■", '0'}, {U"░▒▓", 'a'},  {U"↑▲", '-'},   {U"↓▼", '.'},
      {U"→►", '+'},   {U"←◄", ','},     {U"°", 'f'},    {U"±", 'g'},    {U"≤", 'y'},
      {U"≥", 'z'},    {U"π", '{'},      {U"£", '}'},    {U"·∙•", '~'},  {U"♦", '`'},
  };
  for (const Group& group : kGroups) {
    for (const char32_t* g = group.glyphs; *g != 0; ++g) {
      if (*g == c) return group.vt100;
    }
  }
  return 0;
}

// Plain ASCII that comes closest, for a terminal without the line-drawing character.
char AsciiLookAlike(char32_t c) {
  switch (LineDrawingOf(c)) {
    case 'q': return '-';
    case 'x': return '|';
    case 'l':
    case 'k':
    case 'm':
    case 'j':
    case 't':
    case 'u':
    case 'w':
    case 'v':
    case 'n': return '+';
    case '0': return '#';
    case 'a': return ':';
    case '-': return '^';
    case '.': return 'v';
    case '+': return '>';
    case ',': return '<';
    case '~':
    case '`': return '*';
    default: break;
  }
  return c == U'\u00A0' ? ' ' : '?';
}

}  // namespace

TerminalCharset CharsetFor(const std::string& codeset, const std::string& acsc) {
  TerminalCharset charset;
  for (int code = 0; code < 256; ++code)
    charset.glyphs[code] = Cp437ToUtf8(std::string(1, static_cast<char>(code)));
  if (NamesUtf8(codeset)) return charset;
  Converter out(codeset, "UTF-8"), in("UTF-8", codeset);
  if (!out.Ready() || !in.Ready()) return charset;
  charset.utf8 = false;

  char lineDrawing[128] = {};  // the terminal's character for each VT100 one
  for (size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto vt100 = static_cast<unsigned char>(acsc[i]);
    if (vt100 < 128) lineDrawing[vt100] = acsc[i + 1];
  }
  for (int code = 0; code < 256; ++code) {
    std::string& glyph = charset.glyphs[code];
    const char32_t c = Cp437ToUnicode(static_cast<uint8_t>(code));
    if (c >= 0x20 && c < 0x7F) {
      glyph.assign(1, static_cast<char>(c));
      continue;
    }
    std::string converted;
    // One printable byte of the set: never one of its control codes.
    if (out.Convert(glyph, converted) && converted.size() == 1 &&
        static_cast<uint8_t>(converted[0]) >= 0x80) {
      glyph = converted;
      continue;
    }
    const char vt100 = LineDrawingOf(c);
    if (vt100 != 0 && lineDrawing[static_cast<unsigned char>(vt100)] != 0) {
      glyph.assign(1, lineDrawing[static_cast<unsigned char>(vt100)]);
      charset.lineDrawing[code] = true;
      continue;
    }
    glyph.assign(1, AsciiLookAlike(c));
  }
  for (int byte = 0x80; byte < 0x100; ++byte) {
    std::string utf8, code;
    if (in.Convert(std::string(1, static_cast<char>(byte)), utf8) && Utf8ToCp437(utf8, code) &&
        code.size() == 1 && code[0] != 0) {
      charset.typed[byte - 0x80] = static_cast<uint8_t>(code[0]);
    }
  }
  return charset;
}

}  // namespace platform::terminal
