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

Text SearchFile(const Text& name, const Text& dirList) {
  if (name.empty()) return {};
  if (IsPcFile(name)) return name;
  return SearchAlong(dirList, false, [&name](const Text& dir) {
    const Text candidate = dir + name;
    return IsPcFile(candidate) ? candidate : Text();
  });
}

}  // namespace platform
