/*
 * Gathers the rows of the internal commands into one sorted table and answers questions about it:
 * which command a name means, whether its text asks for the usage, and which switch it refuses.
 * The table is built on the first call and kept until the program ends, so the pointers handed out
 * stay valid. HELP and the usage text print from the same rows. Looking a command up does not run
 * it; that is left to the caller, through the row's handler.
 */
#include "shell/commands/internal_commands.h"

#include <algorithm>
#include <cstring>

#include "shell/commands/command_rows.h"

#include "shell/base/console_io.h"
#include "shell/base/messages.h"
#include "shell/base/questions.h"
#include "shell/commands/commands.h"

namespace shell {

namespace {

// The switch as the table spells it: upper case.
bool Takes(const Text& entry, const Text& word) {
  // "/O*" compares only "/O", so "/O:-D" and a plain "/O" both fit, while "/-O" needs an entry of
  // its own.
  if (!entry.empty() && entry.back() == '*')
    return word.compare(0, entry.size() - 1, entry, 0, entry.size() - 1) == 0;
  return word == entry;
}

}  // namespace

const std::vector<InternalCommand>& InternalCommands() {
  static const std::vector<InternalCommand> commands = [] {
    std::vector<InternalCommand> all;
    for (auto part : {BatchCommandRows, FileCommandRows, SettingCommandRows, SystemCommandRows}) {
      const std::vector<InternalCommand> rows = part();
      all.insert(all.end(), rows.begin(), rows.end());
    }
    std::sort(all.begin(), all.end(), [](const InternalCommand& a, const InternalCommand& b) {
      // The names are C strings: a plain < would compare their addresses, not their letters.
      return std::strcmp(a.name, b.name) < 0;
    });
    return all;
  }();
  return commands;
}

const InternalCommand* FindInternalCommand(const Text& name) {
  // Only the typed name is raised to upper case, so the rows must spell names and aliases in
  // capitals.
  const Text wanted = UpperCase(name);
  for (const InternalCommand& command : InternalCommands()) {
    if (wanted == command.name || wanted == command.alias) return &command;
  }
  return nullptr;
}

bool AsksForUsage(const InternalCommand& command, const Text& rest) {
  if (command.switches == nullptr) return Trim(rest).compare(0, 2, "/?") == 0;
  for (const Text& word : SplitWordsAndSwitches(rest)) {
    if (word == "/?") return true;
  }
  return false;
}

Text RefusedSwitch(const char* switches, const std::vector<Text>& given) {
  // An empty list gives no entries, so the first switch given is refused.
  const std::vector<Text> taken = SplitWords(switches);
  for (const Text& word : given) {
    const Text upper = UpperCase(word);
    bool known = false;
    for (const Text& entry : taken) known = known || Takes(entry, upper);
    if (!known) return word;
  }
  return {};
}

Text RefusedSwitch(const InternalCommand& command, const Text& rest) {
  // Must come before the list is split, since a null pointer cannot be made into a text.
  if (command.switches == nullptr) return {};
  std::vector<Text> given;
  for (const Text& word : SplitWordsAndSwitches(rest)) {
    if (word[0] == '/') given.push_back(word);
  }
  return RefusedSwitch(command.switches, given);
}

void Help(const Text& args) {
  const std::vector<Text> words = SplitWords(args);
  if (!words.empty()) {
    const InternalCommand* command = FindInternalCommand(words[0]);
    if (command == nullptr) {
      Say(messages::kNoHelp + words[0]);
    } else {
      ShowUsage(*command);
    }
    return;
  }
  Listing listing(true);
  listing.Line(messages::kHelpTitle);
  listing.Line("");
  for (const InternalCommand& command : InternalCommands()) {
    Text name = command.name;
    // Names may have at most 10 characters, as the unsigned subtraction would wrap for a longer
    // one.
    listing.Line(name + Text(10 - name.size(), ' ') + command.help);
  }
}

void ShowUsage(const InternalCommand& command) {
  Say(command.help);
  Say("");
  Text line;
  // The loop has no end condition because the closing zero must still print the last line: "A\nB"
  // prints A at the break and B at the zero.
  for (const char* c = command.usage;; ++c) {
    if (*c == '\n' || *c == '\0') {
      Say(line);
      line.clear();
      if (*c == '\0') break;
    } else {
      line += *c;
    }
  }
}

}  // namespace shell
