#pragma once
// The interpreter's state and its command lines: the environment, ECHO, ERRORLEVEL and the
// batch files being run (a stack: CALL pushes, a plain batch line naming a batch file replaces
// the running one, as DOS chains them).

#include <cstdint>
#include <vector>

#include "shell/base/text_rules.h"
#include "shell/commands/internal_commands.h"

namespace shell {

// A self-calling batch file stops here instead of using up the machine.
constexpr size_t kMaxBatchDepth = 16;

struct BatchContext {
  Text path;                 // absolute DOS path; the file is read again for every line
  std::vector<Text> params;  // %0 (the name as typed), %1, ...
  uint32_t offset = 0;       // of the next line
  bool echoBefore = true;    // ECHO of its caller (or the prompt), back when it ends
};

class Session : private InterpreterCommands {
 public:
  // The environment is a copy of the parent's (platform::ProgramEnvironment) in a block of
  // `environmentBytes` (0: DOS's default), at least as large as the copy needs; COMSPEC names
  // the interpreter itself unless the copy names one. The interpreter's memory and its block are
  // taken (platform::TakeMemory) for as long as it runs.
  explicit Session(uint32_t environmentBytes = 0);
  // The interpreter of the machine's start (/P): an EXIT in a batch file does not end it.
  void SetPermanent() { permanent_ = true; }
  // What CONFIG.SYS sets: variables ("" removes one), BREAK, and F8's question before each line
  // of the start file. DOS gathers CONFIG.SYS's variables before the interpreter gets its block,
  // so the block grows to hold them (up to its largest size: false when they would pass it).
  bool SetEnvironment(const Text& name, const Text& value);
  // SHELL=...'s /E:n: the block's new size, never less than its variables take.
  void SetEnvironmentSize(uint32_t bytes);
  void SetBreak(bool on) { breakOn_ = on; }
  void ConfirmStartLines() { confirmStartLines_ = true; }
  // One command line, as typed at the prompt or taken from a batch file (already expanded).
  // A batch file it names is only started here; RunBatches runs it.
  void ExecuteLine(const Text& line);
  // Runs the lines of the active batch files until no more than `floor` are left (or EXIT).
  void RunBatches(size_t floor = 0);
  // Starts a batch file: pushed when `call` or when none runs, else in place of the running one.
  void StartBatch(const Text& path, std::vector<Text> params, bool call);
  // The prompt, a command line read and run, until EXIT.
  void PromptLoop();

  bool exitRequested() const { return exitRequested_; }
  bool echoOn() const { return echoOn_; }
  bool interrupted() const { return interrupted_; }
  uint8_t errorLevel() const { return errorLevel_; }
  void WritePrompt() const;

 private:
  // One command of a line, its pipe and redirections taken out.
  void RunCommand(const Text& command);

  void RunBatchLine(const Text& raw);
  // A command line as ECHO ON shows it before it runs: after an empty line and the prompt.
  void EchoCommand(const Text& line) const;
  void PopBatch();
  bool RunInternal(const Text& name, const Text& rest);
  void RunProgramLine(const Text& line, bool call);

  // The internal commands that act on the session (internal_commands.h).
  void Break(const Text& rest) override;
  void Call(const Text& rest) override;
  void Copy(const Text& rest) override;
  void Dir(const Text& rest) override;
  void Echo(const Text& rest) override;
  void Exit(const Text& rest) override;
  void For(const Text& rest) override;
  void Goto(const Text& rest) override;
  void If(const Text& rest) override;
  void LoadHigh(const Text& rest) override;
  void Path(const Text& rest) override;
  void Prompt(const Text& rest) override;
  void Set(const Text& rest) override;
  void Shift(const Text& rest) override;
  void Verify(const Text& rest) override;
  // SET, PATH and PROMPT: the variable, or DOS's message when the block has no room for it.
  void Assign(const Text& name, const Text& value);
  // After Ctrl-C: in a batch file the question, and J ends every batch file.
  void AnswerCtrlC();

  Environment environment_;
  uint32_t environmentBytes_ = 0;  // the block's size
  bool echoOn_ = true;
  uint8_t errorLevel_ = 0;
  bool exitRequested_ = false;
  bool permanent_ = false;
  bool confirmStartLines_ = false;
  bool breakOn_ = false;   // BREAK: kept and shown; Ctrl-C is taken between batch lines either way
  bool verifyOn_ = false;  // VERIFY: kept and shown; every write of this PC's drives is whole
  bool interrupted_ = false;  // Ctrl-C ended the batch files, or came at the prompt: FOR stops
  std::vector<BatchContext> batches_;
};

}  // namespace shell
