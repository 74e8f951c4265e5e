#pragma once
// The corrector's options: TAKTWERK [/OA | /W=<sec>]. A pure rule: no console, no globals.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/services.h"

namespace corrector {

struct Options {
  bool quietMode = false;    // "/OA": no panels, no information lines, no wait at the end
  uint8_t displayWait = 1;   // "/W=<sec>": seconds the display stays at the end, 0..15
  uint8_t panelRows = 12;    // bottom row of the start-screen panels; 1 under "/OA"
};

// The options of a command line, or no value when it calls for the usage text.
std::optional<Options> ParseCommandLine(const std::vector<platform::Text>& params);

// A whole number as the option reads it: an optional sign, then decimal digits or '$' and
// hexadecimal digits, nothing else. No value for anything else or beyond +-65535.
std::optional<int32_t> ParseWholeNumber(const platform::Text& text);

}  // namespace corrector
