#pragma once
// The interpreter's internal commands in one table: each one's names, what runs it, the
// switches it takes, its line in HELP and the usage that NAME /? shows. The rules on a
// command's words against its entry are pure.

#include <vector>

#include "shell/base/text_rules.h"

namespace shell {

// The commands that act on the interpreter's own state (its environment, ECHO, the batch files
// being run, its settings): the interpreter does them, and the table reaches them through this.
// Each gets the text after the command's name, as typed ("ECHO." gives ".").
class InterpreterCommands {
 public:
  virtual void Break(const Text& rest) = 0;
  virtual void Call(const Text& rest) = 0;
  virtual void Copy(const Text& rest) = 0;  // COPYCMD, and whether a batch file runs
  virtual void Dir(const Text& rest) = 0;   // DIRCMD
  virtual void Echo(const Text& rest) = 0;
  virtual void Exit(const Text& rest) = 0;
  virtual void For(const Text& rest) = 0;
  virtual void Goto(const Text& rest) = 0;
  virtual void If(const Text& rest) = 0;
  virtual void LoadHigh(const Text& rest) = 0;
  virtual void Path(const Text& rest) = 0;
  virtual void Prompt(const Text& rest) = 0;
  virtual void Set(const Text& rest) = 0;
  virtual void Shift(const Text& rest) = 0;
  virtual void Verify(const Text& rest) = 0;

 protected:
  ~InterpreterCommands() = default;
};

using CommandHandler = void (*)(InterpreterCommands& interpreter, const Text& rest);

struct InternalCommand {
  const char* name;
  const char* alias;  // the other name ("ERASE" for DEL), "" when there is none
  CommandHandler run;
  // The switches it takes, e.g. "/P /W /O*" (a '*' takes what follows the letter: /O:-D);
  // "" takes none; nullptr: its text is free (ECHO /X echoes "/X") and only a leading /? counts.
  const char* switches;
  const char* help;   // one line, in HELP and above the usage
  const char* usage;  // lines parted by '\n'
};

// In HELP's order: by name.
const std::vector<InternalCommand>& InternalCommands();
// By either name, without regard to case; nullptr for a name that is no internal command.
const InternalCommand* FindInternalCommand(const Text& name);

// Whether `rest` asks for the usage: a /? among its switches (for free text: at its start).
bool AsksForUsage(const InternalCommand& command, const Text& rest);
// The first switch in `rest` that the command does not take, as typed; "" when there is none.
Text RefusedSwitch(const InternalCommand& command, const Text& rest);
// The same for a list of switches, e.g. "/W /P": "" when `given` are all among them.
Text RefusedSwitch(const char* switches, const std::vector<Text>& given);

// The help line, an empty line and the usage.
void ShowUsage(const InternalCommand& command);

}  // namespace shell
