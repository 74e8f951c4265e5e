#include "shell/start/start_options.h"

#include "shell/base/environment.h"
#include "shell/base/text_rules.h"

namespace shell {

namespace {

constexpr size_t kMaxPlaces = 2;  // the path and the device

bool IsSwitch(const Text& word, const char* name) { return SameWord(word, name); }

}  // namespace

StartOptions ParseStartOptions(const Text& commandLine) {
  StartOptions options;
  size_t places = 0;
  size_t i = 0;
  while (i < commandLine.size()) {
    if (IsBlank(commandLine[i])) {
      ++i;
      continue;
    }
    // A word ends at a blank or where the next switch starts ("C:\/E:512").
    size_t end = i + 1;
    while (end < commandLine.size() && !IsBlank(commandLine[end]) && commandLine[end] != '/') ++end;
    const Text word = commandLine.substr(i, end - i);
    const Text upper = UpperCase(word);
    if (upper.compare(0, 2, "/C") == 0 || upper.compare(0, 2, "/K") == 0) {
      options.run = upper[1] == 'C' ? StartLine::kOnce : StartLine::kThenStay;
      options.line = TrimLeft(commandLine.substr(i + 2));
      break;
    }
    i = end;
    if (word == "/?") {
      options.usage = true;
    } else if (IsSwitch(word, "/P")) {
      options.permanent = true;
    } else if (IsSwitch(word, "/N")) {
      options.noPrompt = true;
    } else if (IsSwitch(word, "/MSG")) {
      // DOS keeps its messages in memory with it; this interpreter has them all along
    } else if (upper.compare(0, 3, "/E:") == 0) {
      options.badEnvironmentSize = !ParseEnvironmentSize(word.substr(3), options.environmentBytes);
    } else if (word[0] != '/' && places < kMaxPlaces) {
      ++places;
    } else {
      options.error = word;
      return options;
    }
  }
  if (options.noPrompt && !options.permanent && options.run == StartLine::kNone && !options.usage)
    options.error = "/N";
  return options;
}

}  // namespace shell
