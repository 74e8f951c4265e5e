// The internal commands that act on the session: ECHO, the batch commands (their grammar is
// batch_grammar.h's, their effects are here), LH, EXIT and the settings and presets it keeps.
#include "platform/dos_system.h"
#include "shell/base/console_io.h"
#include "shell/base/messages.h"
#include "shell/batch/batch_file.h"
#include "shell/batch/batch_grammar.h"
#include "shell/commands/commands.h"
#include "shell/session/session.h"

namespace shell {

namespace {

// What IF EXIST finds: a file, a device, a directory's NUL.
bool Exists(const Text& path) {
  platform::FileSearch search;
  return platform::FindFirst(path, 0, search) == platform::kOk;
}

}  // namespace

void Session::Break(const Text& rest) { ShowOrSwitch(rest, "BREAK", breakOn_); }

void Session::Verify(const Text& rest) { ShowOrSwitch(rest, "VERIFY", verifyOn_); }

void Session::LoadHigh(const Text& rest) {
  // Switches of the loader (/L:1,1234 /S) concern memory we do not have.
  Text program = TrimLeft(rest);
  while (!program.empty() && program[0] == '/') program = TrimLeft(NextWord(program).rest);
  if (program.empty()) {
    Say(messages::kParameterMissing);
  } else {
    RunProgramLine(program, false);
  }
}

void Session::Dir(const Text& rest) {
  const Text* preset = FindVariable(environment_, "DIRCMD");
  shell::Dir(TrimLeft(rest), preset ? *preset : Text());
}

// COPY asks before it replaces a file at the prompt, not in a batch file; COPYCMD (/Y, /-Y)
// sets that otherwise.
void Session::Copy(const Text& rest) {
  bool ask = batches_.empty();
  if (const Text* preset = FindVariable(environment_, "COPYCMD")) {
    for (const Text& word : SplitWordsAndSwitches(*preset)) {
      if (SameWord(word, "/Y")) ask = false;
      if (SameWord(word, "/-Y")) ask = true;
    }
  }
  shell::Copy(TrimLeft(rest), ask);
}

// The start's interpreter goes on after an EXIT in a batch file; at its prompt EXIT switches
// the PC off.
void Session::Exit(const Text&) {
  if (!permanent_ || (batches_.empty() && !platform::ProgramHasParent())) exitRequested_ = true;
}

void Session::Echo(const Text& rest) {
  if (Trim(rest).empty() && (rest.empty() || IsBlank(rest[0]))) {
    Say(echoOn_ ? messages::kEchoOn : messages::kEchoOff);
    return;
  }
  // The character after ECHO only separates: "ECHO." gives an empty line.
  const Text text = rest.substr(1);
  if (IsBlank(rest[0])) {
    const Text word = Trim(text);
    if (SameWord(word, "ON") || SameWord(word, "OFF")) {
      echoOn_ = SameWord(word, "ON");
      return;
    }
  }
  Say(text);
}

void Session::Call(const Text& rest) {
  const Text line = CallLine(rest);
  if (!line.empty()) RunProgramLine(line, true);
}

// A GOTO that finds no label ends its batch file.
void Session::Goto(const Text& rest) {
  if (batches_.empty()) return;
  const Parsed<Text> label = ParseGoto(rest);
  uint32_t offset = 0;
  if (label.error != nullptr || !FindLabel(batches_.back().path, label.form, offset)) {
    Say(messages::kLabelNotFound);
    PopBatch();
    return;
  }
  batches_.back().offset = offset;
}

void Session::If(const Text& rest) {
  const Parsed<IfCommand> parsed = ParseIf(rest);
  if (parsed.error != nullptr) {
    Say(parsed.error);
    return;
  }
  const IfCommand& command = parsed.form;
  const bool exists = command.test == IfCommand::Test::kExist && Exists(command.name);
  if (IfRuns(command, errorLevel_, exists)) ExecuteLine(command.command);
}

void Session::For(const Text& rest) {
  const Parsed<ForCommand> parsed = ParseFor(rest);
  if (parsed.error != nullptr) {
    Say(parsed.error);
    return;
  }
  std::vector<Text> items;
  for (const Text& item : parsed.form.set) {
    if (!HasWildcards(item)) {
      items.push_back(item);
      continue;
    }
    // As in DOS, a pattern's drive and directory stay as written before each name found.
    for (const Text& name : FoundNames(item)) items.push_back(PatternDirectory(item) + name);
  }
  for (const Text& item : items) {
    const Text line = ForLine(parsed.form, item);
    EchoCommand(line);
    // A batch file that the command CALLs runs to its end before the next item.
    const size_t depth = batches_.size();
    ExecuteLine(line);
    if (batches_.size() > depth) RunBatches(depth);
    if (exitRequested_ || interrupted_) return;
  }
}

void Session::Shift(const Text&) {
  if (!batches_.empty()) batches_.back().params = Shifted(std::move(batches_.back().params));
}

}  // namespace shell
