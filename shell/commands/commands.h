#pragma once
// The internal commands that need nothing of the interpreter's state. `args` is the text after
// the command's name, as typed.

#include "platform/services.h"

namespace shell {

using platform::Text;

// `preset`: the switches of DIRCMD, which those of `args` override.
void Dir(const Text& args, const Text& preset);
constexpr char kDirSwitches[] = "/P /W /S /B /L /O* /A* /-P /-W /-S /-B /-L /-O /-A";
void Type(const Text& args);
void MakeDir(const Text& args);
void RemoveDir(const Text& args);
void Delete(const Text& args);
void Rename(const Text& args);
// `askToOverwrite`: the question before an existing file is replaced, unless /Y (or, asked
// nevertheless, /-Y) says otherwise.
void Copy(const Text& args, bool askToOverwrite);
void ChangeDir(const Text& args);
void ChangeDrive(const Text& drive);  // "A:"
void Date(const Text& args);
void Time(const Text& args);
void ClearScreen(const Text& args);
void Version(const Text& args);
// The table's commands, one line each; or one command's usage.
void Help(const Text& args);
// BREAK and VERIFY: "NAME ist eingeschaltet" or ON / OFF.
void ShowOrSwitch(const Text& args, const char* name, bool& on);
void CodePage(const Text& args);  // CHCP
// CTTY: the interpreter's standard input and output to a device; CON is the keyboard and screen
// again. Nothing is attached to the others: what the interpreter writes is lost until CTTY CON,
// and its questions and prompt read the keyboard as ever.
void Terminal(const Text& args);
void Volume(const Text& args);  // VOL
void TrueName(const Text& args);
// The volume's label and serial number lines, with which VOL and DIR begin.
std::vector<Text> VolumeLines(const Text& drive);
}  // namespace shell
