#pragma once
// The BIOS codes of keys, for everything that turns keys into them: the terminal's decoder, key
// scripts and dosrun's feeder. Pure rules; the scan codes of the extended keys are services.h's.

#include <cstdint>

#include "platform/services.h"

namespace platform::internal {

// The scan code of function key F`number` (1 to 12); 0 for any other number.
constexpr uint8_t FunctionKeyScan(int number) {
  if (number >= 1 && number <= 10) return static_cast<uint8_t>(kScanF1 + (number - 1));
  if (number == 11 || number == 12) return static_cast<uint8_t>(kScanF11 + (number - 11));
  return 0;
}

// The scan code of the key that carries `letter` (either case) on the PC's German keyboard,
// where Y and Z trade places with the US one; 0 for anything else.
constexpr uint8_t LetterScan(char letter) {
  constexpr uint8_t kScans[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 44, 21};
  letter = AsciiCapital(letter);
  return letter >= 'A' && letter <= 'Z' ? kScans[letter - 'A'] : 0;
}

// The scan code of Alt with `key`, which the PC's keyboard gives as 0 and this code: a letter's
// key (either case), or the digits 1 to 9 and 0 of the top row (120 to 129); 0 for anything else.
constexpr uint8_t AltKeyScan(char key) {
  if (key >= '1' && key <= '9') return static_cast<uint8_t>(120 + (key - '1'));
  if (key == '0') return 129;
  return LetterScan(key);
}

// Ctrl-2 gives the character 0 with the scan code of the 2 key (0 with 0 is Ctrl-Break).
constexpr uint8_t kScanCtrl2 = 3;

// The character of Ctrl with `letter` (A to Z, either case): 1 to 26.
constexpr uint8_t CtrlLetter(char letter) { return static_cast<uint8_t>((letter & 0x1F)); }

// The scan code that comes with a character typed as it is: Esc, Backspace, Tab, Enter and the
// blank, and Ctrl with a letter for the other codes 1 to 26 (8, 9 and 13 are the Backspace, Tab
// and Enter keys'; a terminal cannot tell Ctrl-H from Backspace); 0 for the rest.
constexpr uint8_t ScanCodeOf(uint8_t character) {
  switch (character) {
    case kKeyEsc: return 1;
    case kKeyBackspace: return 14;
    case kKeyTab: return 15;
    case kKeyEnter: return 28;
    case ' ': return 57;
    default: break;
  }
  return character >= 1 && character <= 26 ? LetterScan(static_cast<char>('A' + character - 1)) : 0;
}

}  // namespace platform::internal
