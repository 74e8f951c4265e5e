// The options of `pc` and `dosrun`, and the reading of their command lines; pure, so that
// dosrun's host half shares them.

#include "platform/run_option_table.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr uint8_t kEveryCommand = kPcRun | kPcBoot | kPcClock | kDosrunRun;
constexpr uint8_t kToolsOwn = kEveryCommand | kBeforeCommand;
constexpr uint8_t kKeysAndScreen = kPcRun | kPcBoot | kDosrunRun;
constexpr size_t kHelpColumn = 20;  // from the option's own indent
constexpr size_t kHelpWidth = 92;

// Takes the option's value into the line; false when the option cannot take it.
using Take = bool (*)(const std::string& value, CommandLine& line);

struct RunOption {
  const char* name;
  const char* shortName;             // or nullptr
  const char* value;                 // its name in the help; nullptr: the option takes none
  uint8_t commands;                  // CommandBits
  Take take;                         // nullptr: the options end here (`--`)
  const char* message;               // the usage error for a missing or wrong value
  const char* help;                  // '\n' between its lines; nullptr: the help's text names it
  const char* dosrunHelp = nullptr;  // where dosrun's differs
};

bool NotEmpty(const std::string& value) { return !value.empty(); }

bool TakeMachine(const std::string& v, CommandLine& line) {
  return NotEmpty(line.run.machineDir = v);
}
bool TakeHelp(const std::string&, CommandLine& line) { return line.help = true; }
bool TakeVersion(const std::string&, CommandLine& line) { return line.version = true; }
bool TakeHeadless(const std::string&, CommandLine& line) { return line.headlessAsked = true; }
bool TakeTerminal(const std::string&, CommandLine& line) { return line.terminalAsked = true; }
bool TakeNoMouse(const std::string&, CommandLine& line) { return line.run.noMouse = true; }
bool TakeNoPrompt(const std::string&, CommandLine& line) { return line.noPrompt = true; }
bool TakeKeys(const std::string& v, CommandLine& line) {
  ++line.keyScripts;
  return NotEmpty(line.keysFile = v);
}
bool TakeType(const std::string& v, CommandLine& line) {
  ++line.keyScripts;
  line.run.keys = v;
  return true;
}
bool TakeScreen(const std::string& v, CommandLine& line) {
  return NotEmpty(line.run.screenFile = v);
}
bool TakeTones(const std::string& v, CommandLine& line) { return NotEmpty(line.run.toneFile = v); }
bool TakeCd(const std::string& v, CommandLine& line) { return NotEmpty(line.run.currentDir = v); }
bool TakeAfter(const std::string& v, CommandLine& line) {
  return ParseDurationText(v, line.afterMs);
}

bool TakeMount(const std::string& value, CommandLine& line) {
  if (value.size() < 3 || value[1] != '=') return false;
  const char letter = AsciiCapital(value[0]);
  if (letter < 'A' || letter > 'Z') return false;
  line.run.mounts.emplace_back(letter, value.substr(2));
  return true;
}

bool TakeClock(const std::string& value, CommandLine& line) {
  Date date;
  Time time;
  if (!ParseClockText(value, date, time)) return false;
  line.run.clock = value;
  return true;
}

bool TakeVideoMode(const std::string& value, CommandLine& line) {
  if (value.empty() || value.size() > 3) return false;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
  }
  const int mode = std::stoi(value);
  if (mode > 255) return false;
  line.run.videoMode = static_cast<uint16_t>(mode);
  return true;
}

// A positive whole number of seconds that fits an int; anything else would silently become
// another timeout.
bool TakeTimeout(const std::string& value, CommandLine& line) {
  if (value.empty() || value[0] < '0' || value[0] > '9') return false;
  errno = 0;
  char* end = nullptr;
  const long seconds = std::strtol(value.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || seconds <= 0 || seconds > INT_MAX) return false;
  line.timeoutSeconds = static_cast<int>(seconds);
  return true;
}

// In the order of the help.
const RunOption kOptions[] = {
    {"--machine", nullptr, "DIR", kToolsOwn, TakeMachine, "--machine needs a directory",
     "the PC to use (default: $XDG_DATA_HOME/taktwerk/machine, or\n"
     "~/.local/share/taktwerk/machine when XDG_DATA_HOME is not set)"},
    {"--mount", nullptr, "X=HOSTDIR", kToolsOwn, TakeMount,
     "--mount needs X=HOSTDIR, e.g. A=build/dist",
     "make the host folder HOSTDIR drive X: for this command,\n"
     "e.g. --mount A=build/dist. An installed pc has its own\n"
     "distribution disk in drive A: (PREFIX/lib/taktwerk/dist)\n"
     "unless A: is mounted or the machine has a folder A/",
     "make the host folder HOSTDIR drive X: (any letter but Y:, which\n"
     "dosrun uses itself), e.g. --mount A=build-dos/dist; a file is a\n"
     "floppy disk image (build-dos/release/taktwerk-VERSION-1440.img, say)"},
    {"--help", "-h", nullptr, kToolsOwn, TakeHelp, nullptr, nullptr},
    {"--version", "-V", nullptr, kToolsOwn, TakeVersion, nullptr, nullptr},
    {"--headless", nullptr, nullptr, kKeysAndScreen, TakeHeadless, nullptr,
     "no terminal: the screen is kept as text, waits take no time",
     "accepted as pc run takes it; dosrun is always headless"},
    {"--keys", nullptr, "FILE", kKeysAndScreen, TakeKeys, "--keys needs a key script file",
     "keys from the key script in FILE; headless unless --terminal",
     "keys from the key script in FILE"},
    {"--type", nullptr, "TEXT", kKeysAndScreen, TakeType, "--type needs a key script text",
     "keys from the key script TEXT; headless unless --terminal",
     "keys from the key script TEXT (as for pc run: <Enter>, <Esc>, <Click>,\n"
     "<Mouse DX DY>, <Wait N> ...; at most 1 MB and 4096 items)"},
    {"--terminal", nullptr, nullptr, kPcRun | kPcBoot, TakeTerminal, nullptr,
     "run in this terminal also with --keys or --type: the script\n"
     "is played into the run in real time, and typed keys count too"},
    {"--screen", nullptr, "FILE", kKeysAndScreen, TakeScreen, "--screen needs a file",
     "write the final screen to FILE (25 lines of UTF-8 text)"},
    {"--tones", nullptr, "FILE", kPcRun | kPcBoot, TakeTones, "--tones needs a file",
     "write the speaker's tones to FILE (\"on HZ\", \"off\", \"wait MS\")"},
    {"--clock", nullptr, "\"YYYY-MM-DD HH:MM:SS[.hh]\"", kPcRun | kDosrunRun, TakeClock,
     "--clock needs a valid \"YYYY-MM-DD HH:MM:SS[.hh]\"", "start the PC clock at this time"},
    {"--no-mouse", nullptr, nullptr, kPcRun | kPcBoot, TakeNoMouse, nullptr,
     "the PC has no mouse driver"},
    {"--cd", nullptr, "DOSDIR", kPcRun, TakeCd, "--cd needs a DOS directory, e.g. C:\\TAKTWERK",
     "the current directory at the start (default C:\\)"},
    {"--video-mode", nullptr, "N", kPcRun, TakeVideoMode, "--video-mode needs a number 0-255",
     "the video mode at the start (default 3, 80x25 colour)"},
    {"--after", nullptr, "DURATION", kPcBoot, TakeAfter,
     "--after needs a span such as 90m, 8h, 3d or 1d12h",
     "the PC was off this long first, e.g. 90m, 8h, 3d, 1d12h:\n"
     "the true time moves on by DURATION, the PC clock by\n"
     "DURATION and its drift; then it loses the start-up loss"},
    {"--no-prompt", nullptr, nullptr, kPcBoot, TakeNoPrompt, nullptr,
     "end after C:\\AUTOEXEC.BAT (status 0)"},
    {"--timeout", nullptr, "SECONDS", kDosrunRun, TakeTimeout,
     "--timeout needs a whole number of seconds, e.g. 120",
     "stop a run that has not ended after SECONDS (default 120)"},
    {"--", nullptr, nullptr, kPcRun | kDosrunRun, nullptr, nullptr,
     "the next word is PROGRAM, even when it starts with a dash"},
};

struct Command {
  const char* name;  // as the user types it
  Tool tool;
  uint8_t bit;
};
const Command kCommands[] = {
    {"run", Tool::kPc, kPcRun},
    {"boot", Tool::kPc, kPcBoot},
    {"clock", Tool::kPc, kPcClock},
    {"run", Tool::kDosrun, kDosrunRun},
};

const char* ToolName(Tool tool) { return tool == Tool::kPc ? "pc" : "dosrun"; }

uint8_t CommandsOf(Tool tool) {
  uint8_t bits = 0;
  for (const Command& command : kCommands) {
    if (command.tool == tool) bits |= command.bit;
  }
  return bits;
}

// "pc run and pc boot": the commands of `bits`.
std::string CommandNames(uint8_t bits) {
  std::vector<std::string> names;
  for (const Command& command : kCommands) {
    if (bits & command.bit)
      names.push_back(std::string(ToolName(command.tool)) + " " + command.name);
  }
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return text;
}

const RunOption* Find(const std::string& word) {
  const std::string name = word.substr(0, word.find('='));
  for (const RunOption& option : kOptions) {
    if (name == option.name || (option.shortName && word == option.shortName)) return &option;
  }
  return nullptr;
}

bool LooksLikeOption(const std::string& word) {
  const RunOption* option = Find(word);
  return word.compare(0, 2, "--") == 0 ||
         (option && option->shortName && word == option->shortName);
}

// An option that exists, at a place that does not take it: where it belongs.
std::string Misplaced(const RunOption& option, Tool tool, uint8_t place) {
  const uint8_t ownersHere = option.commands & CommandsOf(tool);
  const std::string name = option.name;
  if (place == kBeforeCommand && ownersHere) {
    return name + " is an option of " + CommandNames(ownersHere) + ": give it after the command";
  }
  const std::string here = place == kBeforeCommand ? ToolName(tool) : CommandNames(place);
  return name + " is an option of " + CommandNames(option.commands) + ", not of " + here;
}

enum class Step : uint8_t { kTaken, kEnd, kFailed };

// The option at args[i] for `place` (a command's bit, or kBeforeCommand).
Step TakeOption(Tool tool, uint8_t place, const char* placeName,
                const std::vector<std::string>& args, size_t& i, CommandLine& line,
                std::string& error) {
  const std::string& word = args[i];
  const RunOption* option = Find(word);
  if (!option) {
    error = place == kBeforeCommand ? "unknown option " + word
                                    : std::string("unknown option of ") + placeName + ": " + word;
    return Step::kFailed;
  }
  if (!(option->commands & place)) {
    error = Misplaced(*option, tool, place);
    return Step::kFailed;
  }
  std::string value;
  if (option->value) {
    bool missing = false;
    OptionValue(args, i, option->name, value, missing);
    if (missing || !option->take(value, line)) {
      error = option->message;
      return Step::kFailed;
    }
  } else if (word.find('=') != std::string::npos) {
    error = std::string(option->name) + " takes no value";
    return Step::kFailed;
  } else if (!option->take) {
    return Step::kEnd;
  } else {
    option->take(value, line);
  }
  return Step::kTaken;
}

// The rules between the options of a run.
std::string CheckRun(CommandLine& line) {
  if (line.keyScripts > 1) return "give either --keys or --type, once";
  if (line.run.keys.size() > kMaxKeyScriptBytes) return KeyScriptTooLong("the --type text");
  if (line.headlessAsked && line.terminalAsked) return "give either --headless or --terminal";
  line.run.headless = !line.terminalAsked && (line.headlessAsked || line.keyScripts > 0);
  return {};
}

std::string CommandList(Tool tool) {
  std::string names;
  for (const Command& command : kCommands) {
    if (command.tool == tool) names += std::string(names.empty() ? "" : ", ") + command.name;
  }
  return names;
}

bool Selected(const RunOption& option, uint8_t of, uint8_t notOf) {
  return (option.commands & of) == of && !(option.commands & notOf) && option.help;
}

std::string NameAndValue(const RunOption& option) {
  return option.value ? std::string(option.name) + " " + option.value : option.name;
}

}  // namespace

bool OptionValue(const std::vector<std::string>& args, size_t& i, const std::string& name,
                 std::string& value, bool& missing) {
  missing = false;
  const std::string& arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) {
      missing = true;
      return true;
    }
    value = args[++i];
    return true;
  }
  if (arg.compare(0, name.size() + 1, name + "=") == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

bool ParseCommandLine(Tool tool, const std::vector<std::string>& args, CommandLine& line,
                      std::string& error) {
  line = CommandLine();
  size_t i = 0;
  for (; i < args.size() && !args[i].empty() && args[i][0] == '-'; ++i) {
    if (TakeOption(tool, kBeforeCommand, nullptr, args, i, line, error) == Step::kFailed) {
      return false;
    }
    if (line.help || line.version) return true;
  }
  if (i == args.size()) {
    error = "no command given (" + CommandList(tool) + ")";
    return false;
  }
  if (args[i] == "help") return line.help = true;
  const Command* command = nullptr;
  for (const Command& candidate : kCommands) {
    if (candidate.tool == tool && args[i] == candidate.name) command = &candidate;
  }
  if (!command) {
    error = "unknown command " + args[i];
    return false;
  }
  line.command = command->bit;
  // Options up to the first other word: a program's name, a clock's subcommand.
  for (++i; i < args.size() && LooksLikeOption(args[i]); ++i) {
    const Step step = TakeOption(tool, command->bit, command->name, args, i, line, error);
    if (step == Step::kFailed) return false;
    if (line.help || line.version) return true;
    if (step == Step::kEnd) {
      ++i;
      break;
    }
  }
  const std::vector<std::string> rest(args.begin() + static_cast<long>(i), args.end());
  if (command->bit == kPcClock) {
    line.words = rest;
    return true;
  }
  if (command->bit == kPcBoot && !rest.empty()) {
    error = "unknown option of boot: " + rest[0];
    return false;
  }
  if (command->bit != kPcBoot) {
    if (rest.empty()) {
      error = std::string("run needs a PROGRAM, e.g. ") + ToolName(tool) +
              " run 'C:\\TAKTWERK\\TAKTWERK.EXE'";
      return false;
    }
    line.run.program = rest[0];
    line.run.args.assign(rest.begin() + 1, rest.end());
  }
  error = CheckRun(line);
  return error.empty();
}

std::string OptionHelp(Tool tool, uint8_t of, uint8_t notOf, size_t indent) {
  std::string text;
  const std::string column(indent + kHelpColumn, ' ');
  for (const RunOption& option : kOptions) {
    if (!Selected(option, of, notOf)) continue;
    std::string line = std::string(indent, ' ') + NameAndValue(option);
    if (line.size() < column.size()) {
      line.resize(column.size(), ' ');
    } else {
      line += "\n" + column;
    }
    const char* help = tool == Tool::kDosrun && option.dosrunHelp ? option.dosrunHelp : option.help;
    for (const char* c = help; *c; ++c) line += *c == '\n' ? "\n" + column : std::string(1, *c);
    text += line + "\n";
  }
  return text;
}

std::string OptionNames(uint8_t of, uint8_t notOf, const std::string& note, size_t indent) {
  std::vector<std::string> words;
  for (const RunOption& option : kOptions) {
    if (Selected(option, of, notOf)) words.push_back(NameAndValue(option) + ",");
  }
  if (words.empty()) return {};
  words.back().pop_back();
  size_t start = 0;
  while ((start = note.find_first_not_of(' ', start)) != std::string::npos) {
    const size_t end = note.find(' ', start);
    words.push_back(note.substr(start, end - start));
    start = end;
  }
  std::string text, line;
  for (const std::string& word : words) {
    if (!line.empty() && indent + line.size() + 1 + word.size() > kHelpWidth) {
      text += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return text + std::string(indent, ' ') + line + "\n";
}

std::string KeyScriptTooLong(const std::string& what) {
  return what + " is longer than a key script may be (1 MB, " + std::to_string(kMaxKeyScriptBytes) +
         " bytes)";
}

}  // namespace platform
