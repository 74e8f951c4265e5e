// The search of a command interpreter for the program a command line names, on the search along
// a list that both builds share (path_texts.h).
#include "platform/dos/dos_path.h"
#include "platform/dos/path_texts.h"
#include "platform/dos_system.h"

namespace platform {

Text SearchProgram(const Text& name, const Text& pathList) {
  static const char* const kProgramEndings[] = {".COM", ".EXE", ".BAT", nullptr};
  static const char* const kNameAlone[] = {"", nullptr};
  if (name.find_first_of("*?") != Text::npos) return {};
  const Text ext = internal::DosUpperCase(SplitPath(name).ext);
  if (!ext.empty() && ext != ".COM" && ext != ".EXE" && ext != ".BAT") return {};
  PathSearch how;
  how.endings = ext.empty() ? kProgramEndings : kNameAlone;
  how.trimEntries = true;
  how.listForDirectoryNames = false;
  return SearchAlong(name, pathList, how);
}

}  // namespace platform
