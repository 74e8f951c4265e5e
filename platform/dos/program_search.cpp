// The search of a command interpreter for the program that a command line names, along the
// list as SearchFile searches it (path_texts.h).
#include "platform/dos/dos_path.h"
#include "platform/dos/path_texts.h"
#include "platform/dos_system.h"

namespace platform {

Text SearchProgram(const Text& name, const Text& pathList) {
  if (name.empty() || name.find_first_of("*?") != Text::npos) return {};
  const Text ext = internal::DosUpperCase(SplitPath(name).ext);
  if (!ext.empty() && ext != ".COM" && ext != ".EXE" && ext != ".BAT") return {};
  const auto inDirectory = [&name, &ext](const Text& dir) {
    for (const char* ending : {".COM", ".EXE", ".BAT"}) {
      const Text candidate = dir + name + (ext.empty() ? ending : "");
      if (IsPcFile(candidate)) return candidate;
      if (!ext.empty()) break;
    }
    return Text();
  };
  const Text here = inDirectory("");
  if (!here.empty() || name.find_first_of("\\/:") != Text::npos) return here;
  return SearchAlong(pathList, true, inDirectory);
}

}  // namespace platform
