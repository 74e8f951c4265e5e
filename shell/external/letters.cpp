// The collating sequence of code page 437 letters under the German country setting.
#include "shell/external/external.h"

namespace shell::external {

namespace {

// The base letters of 0x80 (Ç) to 0x9A (Ü) and of 0xA0 (á) to 0xA5 (Ñ).
constexpr char kAccentedBases[] = "CUEAAAACEEEIIIAAEAAOOOUUYOU";
constexpr char kAcuteBases[] = "AIOUNN";
constexpr uint8_t kSharpS = 0xE1;

}  // namespace

uint8_t CollationOf(uint8_t c) {
  if (c >= 0x80 && c <= 0x9A) return static_cast<uint8_t>(kAccentedBases[c - 0x80]);
  if (c >= 0xA0 && c <= 0xA5) return static_cast<uint8_t>(kAcuteBases[c - 0xA0]);
  if (c == kSharpS) return 'S';
  return platform::CountryCapital(c);
}

}  // namespace shell::external
