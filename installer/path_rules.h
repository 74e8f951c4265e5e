#pragma once
// Pure rules of the path entry and the target preparation: no screen, no files.

#include <cstdint>
#include <vector>

#include "platform/services.h"

namespace installer {

using platform::Text;

constexpr size_t kPathEntryLimit = 56;  // characters the entry line accepts
constexpr size_t kPathTextLimit = 67;   // characters a path variable holds

// Removes one trailing backslash, if there is one.
void StripTrailingBackslash(Text& path);

// a..z and nine accented lower-case letters to their upper-case forms; the rest unchanged.
// The installer's own table, as its rules ask, not DOS's case map: its capitals are code page
// 850's (a with circumflex becomes 182, which code page 437 does not have), and it knows letters
// that DOS's German map leaves alone (and leaves some that DOS changes: a ring, c cedilla).
Text UpperCasePath(const Text& text);

// The directories PrepareTarget checks, in order: the part before every backslash at a position
// (from 1) of 5 to n - 1, then the whole target.
std::vector<Text> TargetPrefixes(const Text& targetDir);

// The editing state of the path entry line; pos counts from 1 and may stand behind the text.
struct PathEdit {
  Text text;
  size_t pos = 1;
  bool escaped = false;
  bool done = false;
};
PathEdit StartPathEdit(const Text& defaultPath);
// One key of the entry: `key` as read (1 for a click, 0 for an extended key, whose `scanCode`
// is then given).
void ApplyPathKey(PathEdit& edit, uint8_t key, uint8_t scanCode);
// Enter or a click ends the entry only on a text whose 2nd and 3rd characters are ":\".
bool PathEntryAcceptable(const Text& text);

// Progress bar after file i of count: blocks = i * round(45 / count), percent = round(i * 100 /
// count), halves away from zero.
struct ProgressFigures {
  uint16_t blocks = 0;
  uint16_t percent = 0;
};
ProgressFigures ProgressAfterFile(uint8_t i, uint8_t count);

}  // namespace installer
