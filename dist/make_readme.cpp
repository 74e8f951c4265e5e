// Build tool: the README from its UTF-8 source to code page 437 with CR LF line ends.
// Usage: make_readme INPUT OUTPUT. A character without a code page 437 form stops the build.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Code page 437, codes 128 to 255.
const char32_t kUpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

bool ToCp437(char32_t c, unsigned char& code) {
  if (c >= 0x20 && c < 0x7F) {
    code = static_cast<unsigned char>(c);
    return true;
  }
  if (c == '\t') {
    code = '\t';
    return true;
  }
  if (c == 0x2191) {  // ↑
    code = 24;
    return true;
  }
  if (c == 0x2193) {  // ↓
    code = 25;
    return true;
  }
  for (int i = 0; i < 128; ++i) {
    if (kUpperHalf[i] == c) {
      code = static_cast<unsigned char>(128 + i);
      return true;
    }
  }
  return false;
}

// Decodes one UTF-8 character at `pos`; false on a malformed sequence.
bool NextChar(const std::string& text, size_t& pos, char32_t& c) {
  const unsigned char first = static_cast<unsigned char>(text[pos]);
  int extra = 0;
  if (first < 0x80) {
    c = first;
    extra = 0;
  } else if ((first & 0xE0) == 0xC0) {
    c = first & 0x1F;
    extra = 1;
  } else if ((first & 0xF0) == 0xE0) {
    c = first & 0x0F;
    extra = 2;
  } else if ((first & 0xF8) == 0xF0) {
    c = first & 0x07;
    extra = 3;
  } else
    return false;
  ++pos;
  for (int i = 0; i < extra; ++i, ++pos) {
    if (pos >= text.size()) return false;
    const unsigned char next = static_cast<unsigned char>(text[pos]);
    if ((next & 0xC0) != 0x80) return false;
    c = (c << 6) | (next & 0x3F);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_readme INPUT OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "make_readme: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string out;
  int line = 1;
  for (size_t pos = 0; pos < text.size();) {
    char32_t c = 0;
    if (!NextChar(text, pos, c)) {
      std::fprintf(stderr, "%s:%d: not UTF-8\n", argv[1], line);
      return 1;
    }
    if (c == '\r') continue;
    if (c == '\n') {
      out += "\r\n";
      ++line;
      continue;
    }
    unsigned char code = 0;
    if (!ToCp437(c, code)) {
      std::fprintf(stderr, "%s:%d: U+%04X has no code page 437 form\n", argv[1], line,
                   static_cast<unsigned>(c));
      return 1;
    }
    out += static_cast<char>(code);
  }
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out;
  return file.good() ? 0 : 1;
}
