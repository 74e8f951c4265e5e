#pragma once
// The grammar of the batch commands IF, FOR, GOTO, SHIFT and CALL as pure rules: the text after
// the command's name (its line expanded, so a batch file's %%F is %F here) gives what the
// command says, or the message DOS gives for a form it cannot be. What they do is the session's.

#include <cstdint>
#include <vector>

#include "shell/base/text_rules.h"

namespace shell {

// A command as parsed: its form, or DOS's message (`error`, nullptr when the form holds).
template <typename Form>
struct Parsed {
  Form form;
  const char* error = nullptr;
};

// The first word after `rest`'s blanks, and what follows it.
CommandWord NextWord(const Text& rest);

// IF [NOT] ERRORLEVEL n command, IF [NOT] EXIST name command, IF [NOT] text1==text2 command
// (blanks may stand around the "=="); messages::kSyntaxError for any other form, a number that
// is no number of up to five digits, or no command.
struct IfCommand {
  enum class Test : uint8_t { kErrorLevel, kExist, kSame };
  Test test = Test::kSame;
  bool negate = false;
  unsigned level = 0;  // ERRORLEVEL: holds for an exit code of `level` or more
  Text name;           // EXIST
  Text left, right;    // ==: holds when they are alike, case counting
  Text command;        // without its leading blanks
};
Parsed<IfCommand> ParseIf(const Text& rest);
// Whether the command runs, after the last exit code `errorLevel` and, for EXIST, whether its
// file (or device, or directory's NUL) `exists`.
bool IfRuns(const IfCommand& command, uint8_t errorLevel, bool exists);

// FOR %V IN (set) DO command: messages::kSyntaxError for any other form, messages::kNestedFor
// when the command is a FOR.
struct ForCommand {
  Text variable;          // "%V"
  std::vector<Text> set;  // its words; a pattern (* or ?) stands for the names of its files
  Text command;           // without its leading blanks
};
Parsed<ForCommand> ParseFor(const Text& rest);
// The command for one item of the set: the variable replaced wherever it stands.
Text ForLine(const ForCommand& command, const Text& item);

// GOTO label: the label without its leading ':'s; messages::kLabelNotFound when there is none.
Parsed<Text> ParseGoto(const Text& rest);

// CALL line: the program line that it runs; "" when there is none (CALL alone does nothing).
Text CallLine(const Text& rest);

// SHIFT (its text is ignored): the batch file's parameters a place on, %1 becoming %0.
std::vector<Text> Shifted(std::vector<Text> params);

}  // namespace shell
