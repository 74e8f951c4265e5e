// Splitting a DOS path and the search along a PATH list: texts only, so both builds take this
// file.

#include "platform/dos/path_texts.h"

namespace platform {

PathParts SplitPath(const Text& path) {
  PathParts parts;
  const size_t cut = path.find_last_of("\\/:");
  const size_t nameStart = cut == Text::npos ? 0 : cut + 1;
  parts.dir = path.substr(0, nameStart);
  const Text rest = path.substr(nameStart);
  const size_t dot = rest.rfind('.');
  parts.name = rest.substr(0, dot);
  if (dot != Text::npos) parts.ext = rest.substr(dot);
  return parts;
}

Text ProgramDir() { return SplitPath(ProgramPath()).dir; }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The file that `base` with one of `how`'s endings names; empty when none does.
Text FileWithEnding(const Text& base, const PathSearch& how) {
  static const char* const kNameAlone[] = {"", nullptr};
  for (const char* const* ending = how.endings ? how.endings : kNameAlone; *ending; ++ending) {
    const Text candidate = base + *ending;
    if (IsPcFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace

Text SearchAlong(const Text& name, const Text& dirList, const PathSearch& how) {
  if (name.empty()) return {};
  Text found = FileWithEnding(name, how);
  if (!found.empty()) return found;
  if (!how.listForDirectoryNames && name.find_first_of("\\/:") != Text::npos) return {};
  size_t start = 0;
  while (start <= dirList.size()) {
    size_t end = dirList.find(';', start);
    if (end == Text::npos) end = dirList.size();
    size_t from = start, to = end;
    if (how.trimEntries) {
      while (from < to && IsBlank(dirList[from])) ++from;
      while (to > from && IsBlank(dirList[to - 1])) --to;
    }
    if (from < to) {
      const Text dir = dirList.substr(from, to - from);
      const char last = dir.back();
      found = FileWithEnding(dir + (last == '\\' || last == '/' || last == ':' ? "" : "\\") + name,
                             how);
      if (!found.empty()) return found;
    }
    start = end + 1;
  }
  return {};
}

Text SearchFile(const Text& name, const Text& dirList) { return SearchAlong(name, dirList, {}); }

}  // namespace platform
