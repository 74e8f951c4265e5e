#pragma once
// What DOSKEY keeps resident: the lines entered at the prompt and the macros, which share one
// buffer (/BUFSIZE), and the editing mode lines start in. It lives in DOSKEY's resident block of
// the machine's memory (platform::ResidentData), as this text. Pure rules.
//
// Macros: DOSKEY name=text; at the prompt a line whose first word is a macro's name (and that
// does not start with a blank) runs its text instead, with $1 to $9 the words after the name,
// $* all of them, $T between commands, $G $L $B for > < |, $$ for $.

#include <cstdint>
#include <utility>
#include <vector>

#include "shell/base/text_rules.h"

namespace shell {

constexpr uint32_t kDoskeyDefaultBuffer = 512;
constexpr uint32_t kDoskeyMinBuffer = 256;
constexpr uint32_t kDoskeyMaxBuffer = 65535;

struct DoskeyMemory {
  uint32_t bufferBytes = kDoskeyDefaultBuffer;
  bool insert = false;                        // /INSERT; /OVERSTRIKE: false
  std::vector<Text> history;                  // oldest first
  std::vector<std::pair<Text, Text>> macros;  // name in upper case, text as given
};

Text EncodeDoskey(const DoskeyMemory& memory);
// False for what EncodeDoskey does not make (the memory is then a fresh DOSKEY's).
bool DecodeDoskey(const Text& data, DoskeyMemory& memory);

// The bytes the lines and macros take of the buffer.
uint32_t DoskeyBytesUsed(const DoskeyMemory& memory);
// A line entered: kept as the newest (an empty one, or one like the newest, is not), the oldest
// ones dropped until all fit.
void RememberLine(DoskeyMemory& memory, const Text& line);
// Defines (empty `text`: removes) a macro; false when the buffer has no room for it beside the
// other macros (lines are dropped for it).
bool DefineMacro(DoskeyMemory& memory, const Text& name, const Text& text);
// The commands that a line entered at the prompt runs: its macro's, or the line itself.
std::vector<Text> ExpandMacro(const DoskeyMemory& memory, const Text& line);

}  // namespace shell
