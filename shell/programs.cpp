// COMMAND.COM and the programs of C:\DOS in one executable: the DOS name it runs under says
// which program it is.
#include "shell/programs.h"

#include "shell/base/text_rules.h"
#include "shell/external/external.h"
#include "shell/shell.h"

namespace shell {

namespace {

struct NamedProgram {
  const char* name;
  platform::ProgramMain main;
};
const NamedProgram kPrograms[] = {
    {"COMMAND", ShellMain},           {"MORE", external::MoreMain},
    {"FIND", external::FindMain},     {"SORT", external::SortMain},
    {"CHOICE", external::ChoiceMain}, {"MEM", external::MemMain},
    {"DOSKEY", external::DoskeyMain},
};
constexpr char kOnlyByName[] =
    "Dieses Programm l\x81"
    "uft nur unter seinem eigenen Namen:\r\n"
    "COMMAND.COM, MORE.COM, FIND.EXE, SORT.EXE, CHOICE.COM, MEM.EXE oder DOSKEY.COM.";

}  // namespace

platform::ProgramMain ProgramNamed(const Text& dosName) {
  const Text name = UpperCase(dosName);
  for (const NamedProgram& program : kPrograms) {
    if (name == program.name) return program.main;
  }
  return nullptr;
}

int DosProgramMain() {
  const platform::ProgramMain main =
      ProgramNamed(platform::SplitPath(platform::ProgramPath()).name);
  if (main != nullptr) return main();
  platform::WriteLine(kOnlyByName);
  return 1;
}

}  // namespace shell
