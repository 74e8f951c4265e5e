// Capitals and the collating sequence of code page 437 letters under the German country setting.
#include "shell/external/external.h"

namespace shell::external {

namespace {

// The base letters of 0x80 (Ç) to 0x9A (Ü) and of 0xA0 (á) to 0xA5 (Ñ).
constexpr char kAccentedBases[] = "CUEAAAACEEEIIIAAEAAOOOUUYOU";
constexpr char kAcuteBases[] = "AIOUNN";
constexpr uint8_t kSharpS = 0xE1;

}  // namespace

uint8_t CapitalOf(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  switch (c) {
    case 0x81: return 0x9A;  // ü
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x82: return 0x90;  // é
    case 0x86: return 0x8F;  // å
    case 0x87: return 0x80;  // ç
    case 0x91: return 0x92;  // æ
    case 0xA4: return 0xA5;  // ñ
    default: return c;
  }
}

uint8_t CollationOf(uint8_t c) {
  if (c >= 0x80 && c <= 0x9A) return static_cast<uint8_t>(kAccentedBases[c - 0x80]);
  if (c >= 0xA0 && c <= 0xA5) return static_cast<uint8_t>(kAcuteBases[c - 0xA0]);
  if (c == kSharpS) return 'S';
  return CapitalOf(c);
}

}  // namespace shell::external
