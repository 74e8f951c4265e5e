#pragma once
// DOS paths as texts, which both builds share; whether a path names a file is each build's own.

#include "platform/services.h"

namespace platform {

// Whether `path` names a file (not a directory) of the PC.
bool IsPcFile(const Text& path);

// The search along a directory list (PATH's form, ';' between the directories), which both
// builds' SearchFile and the interpreter's SearchProgram (dos_system.h) take: `inDirectory` is
// asked with each directory, made ready for a name to follow ("C:\X" and "C:\X\" give "C:\X\",
// "C:" stays), and gives the path it finds there or "". Empty entries are passed over, and with
// `trimEntries` the blanks around an entry. The first path found; empty when there is none.
template <typename InDirectory>
Text SearchAlong(const Text& dirList, bool trimEntries, InDirectory inDirectory) {
  size_t start = 0;
  while (start <= dirList.size()) {
    size_t end = dirList.find(';', start);
    if (end == Text::npos) end = dirList.size();
    Text dir = dirList.substr(start, end - start);
    if (trimEntries) {
      const size_t first = dir.find_first_not_of(" \t");
      dir =
          first == Text::npos ? Text() : dir.substr(first, dir.find_last_not_of(" \t") - first + 1);
    }
    if (!dir.empty()) {
      const char last = dir.back();
      if (last != '\\' && last != '/' && last != ':') dir += '\\';
      Text found = inDirectory(dir);
      if (!found.empty()) return found;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace platform
