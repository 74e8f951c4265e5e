#pragma once
// Pipes and redirection of a command line, as COMMAND.COM does them: "a | b" runs a with its
// standard output in a temporary file and b with its standard input from it; "< file", "> file"
// and ">> file" point a command's standard input or output at a file or device.

#include <functional>
#include <vector>

#include "shell/base/text_rules.h"

namespace shell {

// One command of a line's pipe and its redirections.
struct PipeStage {
  Text command;  // without its redirections, blanks kept ("ECHO eins " of "ECHO eins > X")
  Text input;    // the target of "<"; empty: the pipe's (or the standard input as it is)
  Text output;   // the target of ">" or ">>"; empty: the pipe's (or the standard output)
  bool append = false;
};

// The stages of a command line, split at each '|' outside double quotes, with their
// redirections taken out: a target is the word after "<", ">" or ">>" (up to a blank or the next
// '<', '>' or '|'), and the last of each kind counts. DOS knows no "2>": "ECHO a 2> X" writes
// "a 2" into X. False when a stage of a pipe is empty ("DIR |", "| MORE", "A || B").
bool SplitPipeline(const Text& line, std::vector<PipeStage>& stages);

// Where the pipe's temporary files go: the directory `temp` names (the TEMP variable; nullptr
// when unset) if it exists, else the boot drive's root, as DOS does.
Text PipeDirectory(const Text* temp);

// Runs a command line with its pipe and redirections: `run` runs each stage's command while its
// standard input and output point where the line says; the pipe's files (in the PipeDirectory
// of `temp`) are removed afterwards. A file that cannot be opened or made is reported and stops
// the line.
void RunPipeline(const Text& line, const Text* temp, const std::function<void(const Text&)>& run);

}  // namespace shell
