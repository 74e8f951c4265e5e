// Code page 437 <-> Unicode. The table is the PC's character generator: codes below 0x20 and 0x7F
// are glyphs, code 0 shows as a blank.
#include "platform/core/cp437.h"

namespace platform {
namespace {

// Sixteen codes a row, as the code page is drawn.
// clang-format off
constexpr char32_t kGlyphs[256] = {
    // 0x00-0x1F
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20-0x7F
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80-0xFF
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// clang-format on

// Look-alike characters that are commonly typed for a code page 437 glyph.
struct Alias {
  char32_t character;
  uint8_t code;
};
constexpr Alias kAliases[] = {
    {U'β', 0xE1},                // German sharp s is also the Greek beta on the PC
    {U'μ', 0xE6}, {U'Ω', 0xEA},  // U+2126 OHM SIGN
    {U'∑', 0xE4}, {U'∈', 0xEE},
};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool DecodeUtf8(const std::string& text, size_t& pos, char32_t& c) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(pos);
  int length = 0;
  if (lead < 0x80) {
    c = lead;
    length = 1;
  } else if ((lead & 0xE0) == 0xC0) {
    c = lead & 0x1F;
    length = 2;
  } else if ((lead & 0xF0) == 0xE0) {
    c = lead & 0x0F;
    length = 3;
  } else if ((lead & 0xF8) == 0xF0) {
    c = lead & 0x07;
    length = 4;
  } else {
    ++pos;
    return false;
  }
  if (pos + length > text.size()) {
    ++pos;
    return false;
  }
  for (int i = 1; i < length; ++i) {
    const uint8_t next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return false;
    }
    c = (c << 6) | (next & 0x3F);
  }
  static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMinimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return false;
  }
  pos += length;
  return true;
}

char32_t Cp437ToUnicode(uint8_t code) { return kGlyphs[code]; }

std::string Cp437ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) AppendUtf8(out, kGlyphs[static_cast<uint8_t>(ch)]);
  return out;
}

bool UnicodeToCp437(char32_t character, uint8_t& code) {
  // Plain ASCII, control characters included, is the same in both.
  if (character < 0x80) {
    code = static_cast<uint8_t>(character);
    return true;
  }
  for (int i = 0x80; i < 0x100; ++i) {
    if (kGlyphs[i] == character) {
      code = static_cast<uint8_t>(i);
      return true;
    }
  }
  for (int i = 1; i < 0x20; ++i) {
    if (kGlyphs[i] == character) {
      code = static_cast<uint8_t>(i);
      return true;
    }
  }
  if (character == U'⌂') {
    code = 0x7F;
    return true;
  }
  for (const Alias& alias : kAliases) {
    if (alias.character == character) {
      code = alias.code;
      return true;
    }
  }
  return false;
}

bool Utf8ToCp437(const std::string& utf8, std::string& out) {
  out.clear();
  out.reserve(utf8.size());
  bool allConverted = true;
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t c = 0;
    uint8_t code = 0;
    if (DecodeUtf8(utf8, pos, c) && UnicodeToCp437(c, code)) {
      out += static_cast<char>(code);
    } else {
      allConverted = false;
    }
  }
  return allConverted;
}

}  // namespace platform
