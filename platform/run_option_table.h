#pragma once
// The command lines of `pc` and of `dosrun` as one table of options: each option once, with its
// value, the commands that take it, its check, its message and its help line. Reading a command
// line is pure (words in, options or one usage error out); only reading a --keys file touches
// the host, at the edge (ReadKeyScript).
//
// Every option takes its value as `--name VALUE` or as `--name=VALUE`. The tool's own options
// (--machine, --mount, --help, --version) stand before the command's name or after it, as long
// as they come before a program's name: what follows that is the program's command line.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/launcher.h"

namespace platform {

enum class Tool : uint8_t { kPc, kDosrun };

// The commands of both tools, as bits: an option names those that take it.
enum CommandBits : uint8_t {
  kPcRun = 1,
  kPcBoot = 2,
  kPcClock = 4,
  kDosrunRun = 8,
  kBeforeCommand = 16,  // the tool's own options, which every command takes too
};

struct CommandLine {
  bool help = false;     // --help, -h or the word `help`: show the help and do nothing else
  bool version = false;  // --version or -V
  uint8_t command = 0;   // one CommandBits value; 0 with help or version
  RunOptions run;        // machine, mounts, front, the --type text, files, clock, PROGRAM, ARGS
  std::string keysFile;  // --keys: ReadKeyScript reads it into the run's key script
  int64_t afterMs = 0;   // pc boot --after
  bool noPrompt = false;
  int timeoutSeconds = 120;        // dosrun --timeout
  std::vector<std::string> words;  // pc clock: the words after pc's options
  // As given, for the rules between options (run.headless is decided from them).
  bool headlessAsked = false, terminalAsked = false;
  int keyScripts = 0;
};

// The words after the tool's own name; false with the one usage error in `error` (without the
// tool's name in front).
bool ParseCommandLine(Tool tool, const std::vector<std::string>& args, CommandLine& line,
                      std::string& error);

// The help lines of the options that belong to all of `of` (bits) and to none of `notOf`, the
// option `indent` blanks in, its text 20 columns further (below it when the option is longer).
std::string OptionHelp(Tool tool, uint8_t of, uint8_t notOf, size_t indent);
// The same options by name ("--headless, --keys FILE, ..."), then `note`, wrapped at 92
// columns with `indent` blanks in front of each line.
std::string OptionNames(uint8_t of, uint8_t notOf, const std::string& note, size_t indent);

// The usage error for a key script beyond kMaxKeyScriptBytes, naming `what`.
std::string KeyScriptTooLong(const std::string& what);

// The run's key script into `keys`: the --type text, or the --keys file, read no further than
// one byte beyond the longest script. Empty, or the usage error.
std::string ReadKeyScript(const CommandLine& line, std::string& keys);

// "--name VALUE" or "--name=VALUE" at args[i]: false when args[i] is another word; otherwise
// i moves past the value, and `missing` tells that there is none.
bool OptionValue(const std::vector<std::string>& args, size_t& i, const std::string& name,
                 std::string& value, bool& missing);

}  // namespace platform
