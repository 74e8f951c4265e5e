#pragma once
// What the emulated DOS offers its own command interpreter and the programs of C:\DOS beyond the
// programs' services (services.h): the environment block, memory and what stays resident in it
// for the rest of a run, the console driver ANSI.SYS, the buffered line input and the search of a
// program along the PATH. The four programs use none of it, and the DOS build has none of it:
// there, DOS's own COMMAND.COM, DOSKEY and ANSI.SYS do this.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/dos_memory.h"
#include "platform/services.h"

namespace platform {

// ---------------------------------------------------------------- the environment
// The running program's environment block, "NAME=value" each: a copy of its parent's block as
// the parent had set it when it started the program (empty for the program a run begins with).
// A command interpreter keeps its variables here, so that its children get a copy; what a child
// changes in its copy stays the child's.
std::vector<Text> ProgramEnvironment();
void SetProgramEnvironment(const std::vector<Text>& variables);

// False for the program a run begins with (the interpreter of `pc boot`, the program of
// `pc run`), which DOS's first command interpreter is: its own parent.
bool ProgramHasParent();

// ---------------------------------------------------------------- memory
// DOS's conventional memory as the blocks that programs hold (dos_memory.h), in the order they
// were taken.
std::vector<MemoryBlock> MemoryBlocks();
void TakeMemory(const MemoryBlock& block);
// The running program's own last block of `use` gets `bytes` (DOS function 4Ah); false when
// it holds none.
bool ResizeMemory(MemoryUse use, uint32_t bytes);
// The data of the resident block of `owner` taken last; false when there is none.
bool ResidentData(const Text& owner, Text& data);
bool SetResidentData(const Text& owner, const Text& data);

// ---------------------------------------------------------------- the console driver
// CONFIG.SYS's DEVICE=ANSI.SYS: from now on to the end of the run, what DOS writes to CON (the
// standard output of the interpreter and of every program while it is the console) interprets
// ANSI.SYS's escape sequences: colours (ESC[...m), the cursor's position and moves (H f A B C D,
// s u), erasing the screen and a line (J, K), the text modes and line wrap (ESC[=nh, ESC[=7l).
// Writes of the BIOS (WriteText) show an escape as they did.
void InstallAnsiConsole();
bool AnsiConsoleInstalled();

// ---------------------------------------------------------------- the buffered line input
// DOS function 0Ah: a line typed at the keyboard, echoed on the screen and edited with DOS's line
// keys against the template, the line entered last:
//   F1, Right   its next character          F2 x  its characters up to the next x
//   F3          the rest of it              F4 x  skips its characters up to the next x
//   Del         skips its next character    F5    the typed line becomes it ("@", new line)
//   Ins         typed characters no longer step over its characters (again: they do)
//   BS, Left    take the last character back (and one of the template)
//   Esc         cancels the line ("\", new line)    F6, Ctrl-Z   the character Ctrl-Z ("^Z")
//   Tab         a tab, shown as blanks up to the next multiple of 8 columns
//   Enter       ends the line, which becomes the template    Ctrl-C   cancels the input ("^C")
// Other control characters and extended keys are ignored; a full line rings. Reads of CON
// (services.h) take their lines from here. The template is the running program's, shared by
// every line it reads so and from CON; a child program starts without one.
constexpr size_t kMaxInputChars = 127;  // DOS's buffer: 128 bytes with the Enter

using KeyReader = uint8_t (*)();  // ReadKey, ReadPromptKey or a reader of the program's own
// The line typed, at most `maxChars`; Ctrl-C gives "" and `cancelled`.
Text ReadBufferedLine(KeyReader readKey, bool* cancelled = nullptr,
                      size_t maxChars = kMaxInputChars);
Text LineTemplate();  // the line entered last

// A key as a line rule gets it: `character`, or 0 and the `scan` code of an extended key.
struct LineKey {
  uint8_t character = 0;
  uint8_t scan = 0;
};
enum class LineEnd : uint8_t { kNone, kEntered, kCancelled };
// What a key makes of the screen, `echo`: characters as the screen shows them (Ctrl-Z as "^Z");
// '\b' takes the character before the cursor back (a column back, blanked), also across a row's
// start; kEchoLeft only moves a column back; '\n' starts a new line; '\a' rings. A rule that lists
// something (DOSKEY's F7) asks for the prompt again (`prompt`), after which `then` shows the
// line anew.
constexpr char kEchoLeft = '\x1D';
struct LineRuleStep {
  Text echo;
  bool prompt = false;
  Text then;
};
// The rule a line is edited by, key after key, in place of DOS's own: a resident editor through
// which a command interpreter reads its command lines (DOSKEY).
class LineRule {
 public:
  virtual ~LineRule() = default;
  virtual LineRuleStep Key(LineKey key) = 0;
  virtual LineEnd end() const = 0;
  virtual Text line() const = 0;
};
// ReadBufferedLine by `rule`; `writePrompt` shows the prompt again when the rule asks for it.
// The line entered becomes the template.
Text ReadLineByRule(LineRule& rule, KeyReader readKey, const std::function<void()>& writePrompt,
                    bool* cancelled = nullptr);

// ---------------------------------------------------------------- the search for a program
// Where a command interpreter finds the program that a command line names: a .COM, .EXE or .BAT
// file, tried in that order where the name has no extension (another extension names none, nor
// does a name with wildcards); in the current directory, then, unless the name holds a drive or
// directory, in each directory of `pathList` (PATH's ';' list; blanks around an entry do not
// count). The path as found ("C:\DOS\SORT.EXE"); empty when there is none.
Text SearchProgram(const Text& name, const Text& pathList);

}  // namespace platform
