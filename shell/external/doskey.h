#pragma once
// DOSKEY.COM: installs DOSKEY (shell/prompt/doskey_editor.h: the keys at the prompt,
// shell/prompt/doskey_memory.h: the lines kept and the macros) in memory for the rest of the
// run, and changes or shows it.
//   DOSKEY [/REINSTALL] [/BUFSIZE=n] [/MACROS] [/HISTORY] [/INSERT | /OVERSTRIKE] [Name=[Text]]
// The first run installs it ("DOSKEY installiert."); a later one changes the one installed, and
// /REINSTALL installs a fresh one beside it (the old one's memory is not given back, as in DOS).
// /BUFSIZE (256 to 65535, 512 without it) counts with the install. /MACROS (/M, /LIST) lists the
// macros, /HISTORY (/H) the lines kept. Name=Text defines a macro, Name= removes it.

#include <vector>

#include "shell/prompt/doskey_memory.h"

namespace shell::external {

struct DoskeyOptions {
  bool reinstall = false;
  uint32_t bufferBytes = 0;  // 0: not given
  bool listMacros = false, listHistory = false;
  bool insert = false, overstrike = false;
  bool help = false;
  bool define = false;  // a macro: `name`, `text` ("": removed)
  Text name, text;
};
enum class DoskeyParse { kOk, kBadSwitch, kBadSize, kBadMacro };
// `wrong` is the word that could not be taken.
DoskeyParse ParseDoskeyLine(const Text& commandLine, DoskeyOptions& options, Text& wrong);

}  // namespace shell::external
