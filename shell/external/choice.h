#pragma once
// CHOICE.COM: waits for one of a set of keys and ends with its position among them, for the
// IF ERRORLEVEL lines after it.
//   CHOICE [/C[:]Tasten] [/N] [/S] [/T[:]c,nn] [Text]
// The keys are J and N unless /C names others; the prompt is the text and the keys, "Weiter[J,N]?"
// (/N: the text alone); /S tells capitals from small letters. A key that is none of them beeps.
// /T takes key c after nn seconds (0 to 99) without a key. The key taken is shown and the line
// ended; the exit code is its position from 1, 255 for a mistake in the command line. Ctrl-C ends
// it as Ctrl-Break ends a program, so the batch file asks whether it ends.

#include <cstdint>

#include "platform/services.h"

namespace shell::external {

using platform::Text;

struct ChoiceOptions {
  Text keys = "JN";
  bool showKeys = true;        // /N: false
  bool caseSensitive = false;  // /S
  bool timed = false;          // /T
  char timeoutKey = 0;
  unsigned timeoutSeconds = 0;
  Text text;  // as written, without enclosing quotes
  bool help = false;
};
enum class ChoiceParse { kOk, kBadSwitch, kBadKeys, kBadTimeout, kTimeoutNoChoice, kTwoTexts };
// `wrong` is the switch that could not be taken. Switches may stand before and after the text;
// a text in double quotes may hold a '/'.
ChoiceParse ParseChoiceLine(const Text& commandLine, ChoiceOptions& options, Text& wrong);
// "Weiter[J,N]?"; with /N the text alone.
Text ChoicePrompt(const ChoiceOptions& options);
// The position (from 1) of the key typed among the keys, 0 when it is none of them.
int ChoiceOfKey(const ChoiceOptions& options, uint8_t key);

}  // namespace shell::external
