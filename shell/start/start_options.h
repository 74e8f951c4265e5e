#pragma once
// The interpreter's own command line (see shell.h), as DOS 6.22's COMMAND takes it:
//   COMMAND [[Laufwerk:]Pfad] [Gerät] [/E:n] [/P [/N]] [/C Befehl | /K Befehl]
// Pure rules.

#include <cstdint>

#include "platform/services.h"

namespace shell {

using platform::Text;

enum class StartLine : uint8_t {
  kNone,
  kOnce,      // /C: the line, then the end
  kThenStay,  // /K: the line, then the prompt
};

struct StartOptions {
  bool permanent = false;  // /P
  bool noPrompt = false;   // /N
  bool usage = false;      // /?
  StartLine run = StartLine::kNone;
  Text line;                        // of /C or /K: the rest of the command line, as written
  uint32_t environmentBytes = 0;    // /E:n in paragraphs; 0: not given
  bool badEnvironmentSize = false;  // /E: with what is no size (the default holds)
  Text error;                       // not empty: the parameter that cannot be understood, e.g. "/X"
};

// `commandLine` is the tail as the parent gave it; switches are read without regard to case.
// Everything after /C or /K is the line, switches included ("/CDIR" is /C DIR). The path and the
// device, which DOS uses to load the interpreter again and as its console, are taken and left:
// this interpreter needs neither.
StartOptions ParseStartOptions(const Text& commandLine);

}  // namespace shell
