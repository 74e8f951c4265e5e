#pragma once
// The corrector's options: TAKTWERK [/OA | /W=<sec>]. A pure rule: no console, no globals.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/services.h"

namespace corrector {

struct Options {
  bool quietMode = false;   // "/OA": no panels, no information lines, no wait at the end
  uint8_t displayWait = 1;  // "/W=<sec>": seconds the display stays at the end, 0..15
  uint8_t panelRows = 12;   // bottom row of the start-screen panels; 1 under "/OA"
};

struct CommandLine {
  Options options;         // as the first parameter sets them, also when the usage text follows
  bool showUsage = false;  // a wrong command line: the usage text, then exit code 1
};

// "/OA" counts before the usage decision, so "/OA X" shows the usage text with the quiet banner.
CommandLine ParseCommandLine(const std::vector<platform::Text>& params);

// A whole number as the option reads it: an optional sign, then decimal digits or '$' and
// hexadecimal digits, nothing else. No value for anything else or beyond +-65535.
std::optional<int32_t> ParseWholeNumber(const platform::Text& text);

}  // namespace corrector
