// Build tool: the README from its UTF-8 source to code page 437 with CR LF line ends.
// Usage: make_readme INPUT OUTPUT. A character without a code page 437 form stops the build.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/cp437.h"

namespace {

// What TYPE shows as text: TAB and the arrows (24, 25) of the codes below 0x20, the rest their
// glyphs' own characters only, not look-alikes.
bool ReadmeCode(char32_t c, uint8_t& code) {
  if (c == U'\t') {
    code = '\t';
    return true;
  }
  if (!platform::UnicodeToCp437(c, code) || platform::Cp437ToUnicode(code) != c) return false;
  return code >= 0x20 ? code != 0x7F : code == 24 || code == 25;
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
    if (!platform::DecodeUtf8(text, pos, c)) {
      std::fprintf(stderr, "%s:%d: not UTF-8\n", argv[1], line);
      return 1;
    }
    if (c == '\r') continue;
    if (c == '\n') {
      out += "\r\n";
      ++line;
      continue;
    }
    uint8_t code = 0;
    if (!ReadmeCode(c, code)) {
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
