#pragma once
// Inside the platform: DOS's buffered line input (dos_system.h, with its keys) as a pure rule: a
// key turns one state of the typed line into the next and says what to echo, as a LineRuleStep's
// echo.

#include <cstdint>

#include "platform/dos_system.h"

namespace platform::internal {

struct LineEdit {
  enum class Pending : uint8_t { kNone, kCopyUpTo, kSkipUpTo };  // F2, F4 wait for their character
  Text line;
  Text templ;
  size_t templatePos = 0;  // the template's character that F1 gives next
  bool insert = false;
  Pending pending = Pending::kNone;
  LineEnd end = LineEnd::kNone;
  // The column of the window (from 1) where the line's echo begins: a tab reaches the next stop
  // from there.
  unsigned startColumn = 1;
};

struct LineEditStep {
  LineEdit edit;
  Text echo;
};
LineEditStep EditLine(const LineEdit& edit, LineKey key, size_t maxChars);

}  // namespace platform::internal
