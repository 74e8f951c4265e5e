#include "shell/session.h"

#include "platform/dos_system.h"
#include "shell/batch_file.h"
#include "shell/commands.h"
#include "shell/console_io.h"
#include "shell/environment.h"
#include "shell/messages.h"
#include "shell/pipeline.h"
#include "shell/prompt_input.h"

namespace shell {

namespace {

using platform::kOk;

bool IsDriveChange(const Text& line) {
  const Text trimmed = Trim(line);
  if (trimmed.size() != 2 || trimmed[1] != ':') return false;
  const char letter = UpperCase(trimmed.substr(0, 1))[0];
  return letter >= 'A' && letter <= 'Z';
}

// The first word after `rest`'s blanks, and what follows it.
CommandWord NextWord(const Text& rest) {
  const Text trimmed = TrimLeft(rest);
  size_t end = 0;
  while (end < trimmed.size() && !IsBlank(trimmed[end])) ++end;
  return {trimmed.substr(0, end), trimmed.substr(end)};
}

bool Exists(const Text& path) {
  platform::FileSearch search;
  return platform::FindFirst(path, 0, search) == kOk;
}

// Where a program line's name leads (platform::SearchProgram), as an absolute path; empty when
// there is none.
Text FindProgram(const Text& name, const Text* path) {
  const Text found = platform::SearchProgram(name, path ? *path : Text());
  return found.empty() ? found : AbsolutePath(found);
}

// A child program starts with Ctrl-Break ending it, as DOS starts programs; the interpreter
// keeps its own check off and takes Ctrl-C itself.
class ChildBreakCheck {
 public:
  ChildBreakCheck() { platform::SetCtrlBreakCheck(true); }
  ~ChildBreakCheck() { platform::SetCtrlBreakCheck(false); }
  ChildBreakCheck(const ChildBreakCheck&) = delete;
  ChildBreakCheck& operator=(const ChildBreakCheck&) = delete;
};

constexpr uint8_t kEndedByCtrlBreak = 1;  // how a child ended: the high byte of ChildExitCode

}  // namespace

void Session::WritePrompt() const {
  const Text* code = FindVariable(environment_, "PROMPT");
  PromptFacts facts;
  if (platform::GetCurrentDirectory(0, facts.currentDirectory) != kOk)
    facts.currentDirectory = "?:";
  facts.date = platform::GetSystemDate();
  facts.time = platform::GetSystemTime();
  Out(PromptText(code ? *code : Text("$P$G"), facts));
}

void Session::ExecuteLine(const Text& input) {
  Text line = TrimLeft(input);
  while (!line.empty() && (line[0] == '@' || line[0] == ';' || line[0] == ',' || line[0] == '=')) {
    line = TrimLeft(line.substr(1));
  }
  if (line.empty()) return;
  if (line.size() > kMaxLineChars) line.resize(kMaxLineChars);
  const Text name = CommandNamePart(line);
  if (SameWord(name, "REM")) {  // nothing in a remark is piped or redirected
    RunInternal(UpperCase(name), line.substr(name.size()));
    return;
  }
  RunPipeline(line, FindVariable(environment_, "TEMP"),
              [this](const Text& command) { RunCommand(command); });
}

void Session::RunCommand(const Text& text) {
  const Text command = TrimLeft(text);
  if (command.empty()) return;
  if (IsDriveChange(command)) {
    ChangeDrive(Trim(command));
    return;
  }
  const Text name = CommandNamePart(command);
  if (!name.empty() && RunInternal(UpperCase(name), command.substr(name.size()))) return;
  RunProgramLine(command, false);
}

bool Session::RunInternal(const Text& name, const Text& rest) {
  const InternalCommand* command = FindInternalCommand(name);
  if (command == nullptr) return false;
  if (AsksForUsage(*command, rest)) {
    ShowUsage(*command);
    return true;
  }
  const Text refused = RefusedSwitch(*command, rest);
  if (!refused.empty()) {
    Say(messages::kBadSwitch + refused);
    return true;
  }
  command->run(*this, rest);
  AnswerCtrlC();
  return true;
}

void Session::Break(const Text& rest) { ShowOrSwitch(rest, "BREAK", breakOn_); }

void Session::Verify(const Text& rest) { ShowOrSwitch(rest, "VERIFY", verifyOn_); }

void Session::AnswerCtrlC() {
  if (!TakeNotedCtrlC()) return;
  if (!batches_.empty() && !AskYesNoKey(messages::kAbortBatch)) return;
  while (!batches_.empty()) PopBatch();
  interrupted_ = true;
}

void Session::Pause(const Text&) { shell::Pause(); }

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

void Session::RunProgramLine(const Text& line, bool call) {
  const CommandWord command = SplitCommandWord(line);
  const Text args = Trim(command.rest);
  const Text program = FindProgram(command.word, FindVariable(environment_, "PATH"));
  if (program.empty()) {
    Say(messages::kBadCommand);
    return;
  }
  if (UpperCase(platform::SplitPath(program).ext) == ".BAT") {
    std::vector<Text> params = {command.word};
    for (const Text& word : SplitWords(args)) params.push_back(word);
    StartBatch(program, params, call);
    return;
  }
  int result = platform::kOk;
  platform::SetProgramEnvironment(EnvironmentLines(environment_));  // the child's copy
  {
    ChildBreakCheck breakCheck;
    result = platform::RunChildProgram(program, args);
  }
  WholeScreen();
  if (result == platform::kFileNotFound || result == platform::kPathNotFound) {
    Say(messages::kBadCommand);
  } else if (result != kOk) {
    Say(messages::kCannotRun);
  } else {
    errorLevel_ = static_cast<uint8_t>(platform::ChildExitCode() & 0xFF);
    if (platform::ChildExitCode() >> 8 == kEndedByCtrlBreak) {
      platform::WriteLine("^C");
      NoteCtrlC();
    }
  }
  AnswerCtrlC();
}

void Session::StartBatch(const Text& path, std::vector<Text> params, bool call) {
  if (!call && !batches_.empty()) {
    // A chained batch file takes the place of the running one, and its caller's ECHO.
    batches_.back() = BatchContext{path, std::move(params), 0, batches_.back().echoBefore};
    return;
  }
  if (batches_.size() >= kMaxBatchDepth) {
    Say(messages::kTooManyCalls);
    return;
  }
  batches_.push_back(BatchContext{path, std::move(params), 0, echoOn_});
}

// Each batch file's ECHO is its own: its caller's is back when it ends.
void Session::PopBatch() {
  echoOn_ = batches_.back().echoBefore;
  batches_.pop_back();
}

void Session::RunBatches(size_t floor) {
  while (batches_.size() > floor && !exitRequested_) {
    CtrlCTyped();  // so that Ctrl-C ends an endless loop
    AnswerCtrlC();
    if (batches_.empty()) continue;
    BatchContext& batch = batches_.back();
    Text line;
    uint32_t next = 0;
    bool tooLong = false;
    const BatchRead read = ReadBatchLine(batch.path, batch.offset, line, next, tooLong);
    if (read != BatchRead::kLine) {
      if (read == BatchRead::kMissing) Say(messages::kBatchMissing);
      PopBatch();
      continue;
    }
    batch.offset = next;
    if (tooLong) Say(messages::kLineTooLong);
    RunBatchLine(line);
  }
}

void Session::RunBatchLine(const Text& raw) {
  interrupted_ = false;
  const Text trimmed = TrimLeft(raw);
  if (trimmed.empty() || trimmed[0] == ':') return;
  // F8 at the start: each line of the start file is asked for (not those of the files it calls).
  if (confirmStartLines_ && batches_.size() == 1 &&
      !AskYesNoKey(Trim(trimmed) + messages::kLineQuestion))
    return;
  Text line = ExpandBatchLine(trimmed, batches_.back().params, environment_);
  if (line.size() > kMaxLineChars) line.resize(kMaxLineChars);
  EchoCommand(line);
  ExecuteLine(line);
}

void Session::EchoCommand(const Text& line) const {
  const Text command = TrimLeft(line);
  if (!echoOn_ || command.empty() || command[0] == '@') return;
  Say("");
  WritePrompt();
  Say(line);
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
  const Text line = Trim(rest);
  if (!line.empty()) RunProgramLine(line, true);
}

void Session::Goto(const Text& rest) {
  if (batches_.empty()) return;
  Text label = NextWord(rest).word;
  while (!label.empty() && label[0] == ':') label.erase(0, 1);
  if (label.empty()) {
    Say(messages::kLabelNotFound);
    PopBatch();
    return;
  }
  uint32_t offset = 0;
  if (!FindLabel(batches_.back().path, label, offset)) {
    Say(messages::kLabelNotFound);
    PopBatch();
    return;
  }
  batches_.back().offset = offset;
}

void Session::If(const Text& rest) {
  CommandWord word = NextWord(rest);
  bool negate = false;
  if (SameWord(word.word, "NOT")) {
    negate = true;
    word = NextWord(word.rest);
  }
  bool holds = false;
  Text command;
  if (SameWord(word.word, "ERRORLEVEL")) {
    const CommandWord number = NextWord(word.rest);
    if (number.word.empty() || number.word.find_first_not_of("0123456789") != Text::npos ||
        number.word.size() > 5) {
      Say(messages::kSyntaxError);
      return;
    }
    holds = errorLevel_ >= std::stoi(number.word);
    command = number.rest;
  } else if (SameWord(word.word, "EXIST")) {
    const CommandWord name = NextWord(word.rest);
    if (name.word.empty()) {
      Say(messages::kSyntaxError);
      return;
    }
    holds = Exists(name.word);
    command = name.rest;
  } else {
    // string1==string2: blanks may stand around the "==".
    const Text text = TrimLeft(word.rest.empty() ? word.word : word.word + word.rest);
    const size_t equals = text.find("==");
    if (equals == Text::npos || equals == 0 ||
        Trim(text.substr(0, equals)).find_first_of(" \t") != Text::npos) {
      Say(messages::kSyntaxError);
      return;
    }
    const Text left = Trim(text.substr(0, equals));
    const CommandWord right = NextWord(text.substr(equals + 2));
    if (right.word.empty()) {
      Say(messages::kSyntaxError);
      return;
    }
    holds = left == right.word;
    command = right.rest;
  }
  if (Trim(command).empty()) {
    Say(messages::kSyntaxError);
    return;
  }
  if (holds != negate) ExecuteLine(command);
}

void Session::For(const Text& rest) {
  // FOR %V IN (set) DO command; in a batch file %%V, which the expansion has made %V.
  const CommandWord variable = NextWord(rest);
  const CommandWord in = NextWord(variable.rest);
  const Text afterIn = TrimLeft(in.rest);
  const size_t close = afterIn.find(')');
  if (variable.word.size() != 2 || variable.word[0] != '%' || !SameWord(in.word, "IN") ||
      afterIn.empty() || afterIn[0] != '(' || close == Text::npos) {
    Say(messages::kSyntaxError);
    return;
  }
  const CommandWord doWord = NextWord(afterIn.substr(close + 1));
  const Text command = TrimLeft(doWord.rest);
  if (!SameWord(doWord.word, "DO") || command.empty()) {
    Say(messages::kSyntaxError);
    return;
  }
  if (SameWord(CommandNamePart(command), "FOR")) {
    Say(messages::kNestedFor);
    return;
  }
  std::vector<Text> items;
  for (const Text& item : SplitWords(afterIn.substr(1, close - 1))) {
    if (!HasWildcards(item)) {
      items.push_back(item);
      continue;
    }
    // As in DOS, a pattern's drive and directory stay as written before each name found.
    for (const Text& name : FoundNames(item)) items.push_back(PatternDirectory(item) + name);
  }
  for (const Text& item : items) {
    Text line;
    for (size_t i = 0; i < command.size(); ++i) {
      if (command.compare(i, 2, variable.word) == 0) {
        line += item;
        ++i;
      } else {
        line += command[i];
      }
    }
    EchoCommand(line);
    // A batch file that the command CALLs runs to its end before the next item.
    const size_t depth = batches_.size();
    ExecuteLine(line);
    if (batches_.size() > depth) RunBatches(depth);
    if (exitRequested_ || interrupted_) return;
  }
}

void Session::Shift(const Text&) {
  if (!batches_.empty() && !batches_.back().params.empty()) {
    auto& params = batches_.back().params;
    params.erase(params.begin());
  }
}

void Session::PromptLoop() {
  while (!exitRequested_) {
    if (echoOn_) WritePrompt();
    platform::SetCursorShape(6, 7);
    const std::vector<Text> lines = ReadPromptLines([this] {
      if (echoOn_) WritePrompt();
    });
    interrupted_ = false;
    for (size_t i = 0; i < lines.size() && !exitRequested_ && !interrupted_; ++i) {
      if (i > 0) EchoCommand(lines[i]);  // a macro's further commands, as if typed
      if (Trim(lines[i]).empty()) continue;
      ExecuteLine(lines[i]);
      RunBatches();
    }
    if (echoOn_ && !exitRequested_ && !(lines.size() == 1 && Trim(lines[0]).empty())) Say("");
  }
}

}  // namespace shell
