/*
 * Runs command lines from the prompt and from batch files against one shared session state. A line
 * goes from ExecuteLine through RunPipeline to RunCommand, which tries a drive change, then an
 * internal command, then a program found on disk. Naming a batch file only puts it on the batches_
 * stack; RunBatches, called once the line is done, reads and runs its lines, which pass through
 * ExecuteLine again. Ctrl-C is noted first and answered later in AnswerCtrlC, whose interrupted_
 * flag stops the rest of the typed commands.
 */
#include "shell/session/session.h"

#include "platform/dos_system.h"
#include "shell/base/console_io.h"
#include "shell/base/environment.h"
#include "shell/base/messages.h"
#include "shell/base/questions.h"
#include "shell/batch/batch_file.h"
#include "shell/commands/commands.h"
#include "shell/prompt/prompt_input.h"
#include "shell/session/pipeline.h"

namespace shell {

namespace {

using platform::kOk;

// Blanks around the letter and colon are allowed, so " c: " counts, while "C:\" and "1:" do not.
bool IsDriveChange(const Text& line) {
  const Text trimmed = Trim(line);
  if (trimmed.size() != 2 || trimmed[1] != ':') return false;
  const char letter = UpperCase(trimmed.substr(0, 1))[0];
  return letter >= 'A' && letter <= 'Z';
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
  // When the directory cannot be read there is still a prompt: with the default $P$G it comes out
  // as "?:>".
  if (platform::GetCurrentDirectory(0, facts.currentDirectory) != kOk)
    facts.currentDirectory = "?:";
  facts.date = platform::GetSystemDate();
  facts.time = platform::GetSystemTime();
  Out(PromptText(code ? *code : Text("$P$G"), facts));
}

void Session::ExecuteLine(const Text& input) {
  Text line = TrimLeft(input);
  // Blanks are trimmed again after each dropped character, so "@ ;DIR" becomes "DIR".
  while (!line.empty() && (line[0] == '@' || line[0] == ';' || line[0] == ',' || line[0] == '=')) {
    line = TrimLeft(line.substr(1));
  }
  if (line.empty()) return;
  if (line.size() > kMaxLineChars) line.resize(kMaxLineChars);
  const Text name = CommandNamePart(line);
  // Tested before the pipeline, otherwise "REM a > b" would create the file b.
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
  // The arguments are cut off by the name's length, so name must be the exact start of command.
  if (!name.empty() && RunInternal(UpperCase(name), command.substr(name.size()))) return;
  RunProgramLine(command, false);
}

// False only when no internal command has this name. A usage request or a refused switch counts as
// handled, so the caller does not go on to search the disk for a program.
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

void Session::AnswerCtrlC() {
  if (!TakeNotedCtrlC()) return;
  // At the prompt nothing is asked. Answering no leaves the batch files running and interrupted_
  // as it was.
  if (!batches_.empty() && !AskYesNoKey(messages::kAbortBatch)) return;
  while (!batches_.empty()) PopBatch();
  interrupted_ = true;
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
  // Must come before the child starts. The block below then ends the break check before any
  // message is written.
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
    // The low byte is the exit code, the high byte how the child ended: 0x0103 sets ERRORLEVEL to
    // 3 and counts as Ctrl-Break. A program that could not be run leaves ERRORLEVEL unchanged.
    errorLevel_ = static_cast<uint8_t>(platform::ChildExitCode() & 0xFF);
    if (platform::ChildExitCode() >> 8 == kEndedByCtrlBreak) {
      platform::WriteLine("^C");
      NoteCtrlC();
    }
  }
  AnswerCtrlC();
}

void Session::StartBatch(const Text& path, std::vector<Text> params, bool call) {
  // Replacing does not deepen the stack, so the depth limit below applies only to pushes.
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
    // The answer may have emptied the stack, and back() needs an entry.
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
    // Stored before the line runs: the line may start another batch file, and the push can move
    // the vector's elements, leaving batch dangling.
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
  // Cut after expansion, since parameters and variables can make the line longer; the echo then
  // shows the cut line.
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

void Session::PromptLoop() {
  while (!exitRequested_) {
    if (echoOn_) WritePrompt();
    platform::SetCursorShape(6, 7);
    const std::vector<Text> lines = ReadPromptLines([this] {
      if (echoOn_) WritePrompt();
    });
    interrupted_ = false;
    // EXIT or an interruption drops the remaining commands.
    for (size_t i = 0; i < lines.size() && !exitRequested_ && !interrupted_; ++i) {
      if (i > 0) EchoCommand(lines[i]);  // a macro's further commands, as if typed
      if (Trim(lines[i]).empty()) continue;
      ExecuteLine(lines[i]);
      // A batch file started by this command finishes before the next command runs.
      RunBatches();
    }
    // An empty line separates output from the next prompt, except after a lone blank input.
    if (echoOn_ && !exitRequested_ && !(lines.size() == 1 && Trim(lines[0]).empty())) Say("");
  }
}

}  // namespace shell
