// `pc run`: starts a program of the PC, on the terminal or headless with a key script.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pc/commands.h"
#include "platform/launcher.h"

namespace pc {

namespace {

bool ParseVideoMode(const std::string& text, uint16_t& mode) {
  if (text.empty() || text.size() > 3) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  int value = std::stoi(text);
  if (value > 255) return false;
  mode = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

// Reads no more than one byte beyond the longest script, whatever the file holds.
// istream::read turns a failing read (a folder, whose stream buffer throws) into badbit.
Read ReadKeyScriptFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Read::kFailed;
  text.assign(platform::kMaxKeyScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return Read::kFailed;
  text.resize(static_cast<size_t>(in.gcount()));
  return text.size() > platform::kMaxKeyScriptBytes ? Read::kTooLong : Read::kDone;
}

int TooLong(const std::string& what) {
  return UsageError(what + " is longer than a key script may be (1 MB, " +
                    std::to_string(platform::kMaxKeyScriptBytes) + " bytes)");
}

int RunCommand(const MachineOptions& machine, const std::vector<std::string>& args) {
  platform::RunOptions options;
  options.machineDir = machine.machineDir;
  options.mounts = machine.mounts;
  options.diskA = machine.diskA;
  bool haveKeys = false, headlessAsked = false, terminalAsked = false;
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    bool missing = false;
    if (arg == "--headless") {
      headlessAsked = true;
    } else if (arg == "--terminal") {
      terminalAsked = true;
    } else if (arg == "--no-mouse") {
      options.noMouse = true;
    } else if (OptionValue(args, i, "--keys", value, missing)) {
      if (missing) return UsageError("--keys needs a key script file");
      if (haveKeys) return UsageError("give either --keys or --type, once");
      const Read read = ReadKeyScriptFile(value, options.keys);
      if (read == Read::kFailed) return UsageError("cannot read the key script " + value);
      if (read == Read::kTooLong) return TooLong("the key script " + value);
      haveKeys = true;
    } else if (OptionValue(args, i, "--type", value, missing)) {
      if (missing) return UsageError("--type needs a key script text");
      if (haveKeys) return UsageError("give either --keys or --type, once");
      if (value.size() > platform::kMaxKeyScriptBytes) return TooLong("the --type text");
      options.keys = value;
      haveKeys = true;
    } else if (OptionValue(args, i, "--screen", value, missing)) {
      if (missing || value.empty()) return UsageError("--screen needs a file");
      options.screenFile = value;
    } else if (OptionValue(args, i, "--tones", value, missing)) {
      if (missing || value.empty()) return UsageError("--tones needs a file");
      options.toneFile = value;
    } else if (OptionValue(args, i, "--clock", value, missing)) {
      platform::Date date;
      platform::Time time;
      if (missing || !platform::ParseClockText(value, date, time)) {
        return UsageError("--clock needs a valid \"YYYY-MM-DD HH:MM:SS[.hh]\"");
      }
      options.clock = value;
    } else if (OptionValue(args, i, "--cd", value, missing)) {
      if (missing || value.empty())
        return UsageError("--cd needs a DOS directory, e.g. C:\\TAKTWERK");
      options.currentDir = value;
    } else if (OptionValue(args, i, "--video-mode", value, missing)) {
      if (missing || !ParseVideoMode(value, options.videoMode))
        return UsageError("--video-mode needs a number 0-255");
    } else if (arg == "--") {
      ++i;
      break;
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      return UsageError("unknown option of run: " + arg);
    } else {
      break;
    }
  }
  if (headlessAsked && terminalAsked) return UsageError("give either --headless or --terminal");
  options.headless = !terminalAsked && (headlessAsked || haveKeys);
  if (i >= args.size())
    return UsageError("run needs a PROGRAM, e.g. pc run 'C:\\TAKTWERK\\TAKTWERK.EXE'");
  options.program = args[i];
  options.args.assign(args.begin() + static_cast<long>(i) + 1, args.end());

  platform::RunResult result = platform::RunProgramFile(options);
  if (!result.error.empty()) std::fprintf(stderr, "pc: %s\n", result.error.c_str());
  return result.exitCode;
}

}  // namespace pc
