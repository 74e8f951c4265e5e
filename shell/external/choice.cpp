#include "shell/external/choice.h"

#include "shell/base/console_io.h"
#include "shell/base/day_clock.h"
#include "shell/external/external.h"

namespace shell::external {

namespace {

constexpr int kMistake = 255;
constexpr unsigned kMostSeconds = 99;
constexpr char kBadSwitch[] =
    "CHOICE: Ung\x81"
    "ltiger Schalter - ";
constexpr char kBadKeys[] =
    "CHOICE: Ung\x81"
    "ltige Angabe der Tasten. Erwartet: /C[:]Tasten";
constexpr char kBadTimeout[] =
    "CHOICE: Ung\x81"
    "ltige Angabe der Wartezeit. Erwartet: /T[:]c,nn";
constexpr char kTimeoutNoChoice[] = "CHOICE: Die Taste von /T ist keine der Tasten.";
constexpr char kTwoTexts[] = "CHOICE: Nur ein Text ist erlaubt.";
constexpr char kUsage[] =
    "Wartet, bis eine Taste aus einer Reihe von Tasten gedr\x81"
    "ckt wird.\r\n\r\n"
    "CHOICE [/C[:]Tasten] [/N] [/S] [/T[:]c,nn] [Text]\r\n\r\n"
    "/C[:]Tasten  Die Tasten, die gelten. Ohne /C: JN.\r\n"
    "/N           Zeigt die Tasten und das Fragezeichen nicht an.\r\n"
    "/S           Unterscheidet Gro\xE1- und Kleinbuchstaben.\r\n"
    "/T[:]c,nn    Nimmt nach nn Sekunden die Taste c.\r\n"
    "Text         Der Text vor den Tasten.\r\n\r\n"
    "ERRORLEVEL ist die Stelle der gedr\x81"
    "ckten Taste unter den Tasten.\r\n";

char Capital(char c) {
  return static_cast<char>(platform::CountryCapital(static_cast<uint8_t>(c)));
}

Text Capitals(const Text& text) {
  Text upper = text;
  for (char& c : upper) c = Capital(c);
  return upper;
}

// "c,nn" of /T: a key, a comma and up to two digits.
bool ParseTimeout(const Text& value, ChoiceOptions& options) {
  if (value.size() < 3 || value.size() > 4 || value[1] != ',' ||
      value.find_first_not_of("0123456789", 2) != Text::npos)
    return false;
  options.timed = true;
  options.timeoutKey = value[0];
  options.timeoutSeconds = static_cast<unsigned>(std::stoul(value.substr(2)));
  return options.timeoutSeconds <= kMostSeconds;
}

// A switch's value after its letter and an optional ':'.
Text ValueOf(const Text& word) {
  return word.size() > 2 && word[2] == ':' ? word.substr(3) : word.substr(2);
}

ChoiceParse TakeSwitch(const Text& word, ChoiceOptions& options) {
  const char letter = word.size() > 1 ? UpperCase(word.substr(1, 1))[0] : 0;
  if (word == "/?") {
    options.help = true;
  } else if (letter == 'C') {
    options.keys = ValueOf(word);
    if (options.keys.empty()) return ChoiceParse::kBadKeys;
  } else if (letter == 'N' && word.size() == 2) {
    options.showKeys = false;
  } else if (letter == 'S' && word.size() == 2) {
    options.caseSensitive = true;
  } else if (letter == 'T') {
    if (!ParseTimeout(ValueOf(word), options)) return ChoiceParse::kBadTimeout;
  } else {
    return ChoiceParse::kBadSwitch;
  }
  return ChoiceParse::kOk;
}

// Without a key the timeout's key counts; with none, the first key typed that is a choice.
int WaitForChoice(const ChoiceOptions& options, char& shown) {
  const uint32_t start = DayMs();
  for (;;) {
    if (options.timed &&
        (!platform::KeysToCome() || MsSince(start) >= options.timeoutSeconds * 1000u)) {
      shown = options.timeoutKey;
      return ChoiceOfKey(options, static_cast<uint8_t>(options.timeoutKey));
    }
    // A key that comes after the time is up (a wait of the key script) is too late.
    if (options.timed &&
        (!platform::KeyPressed() || MsSince(start) >= options.timeoutSeconds * 1000u))
      continue;
    const uint8_t key = platform::ReadKey();
    const bool extended = key == 0;
    if (extended) platform::ReadKey();
    const int choice = extended ? 0 : ChoiceOfKey(options, key);
    if (choice > 0) {
      shown = options.keys[static_cast<size_t>(choice - 1)];
      return choice;
    }
    Out("\a");
  }
}

}  // namespace

ChoiceParse ParseChoiceLine(const Text& commandLine, ChoiceOptions& options, Text& wrong) {
  options = ChoiceOptions();
  wrong.clear();
  bool haveText = false;
  size_t i = 0;
  while (i < commandLine.size()) {
    if (IsBlank(commandLine[i])) {
      ++i;
      continue;
    }
    if (commandLine[i] == '/') {
      size_t end = i + 1;
      while (end < commandLine.size() && !IsBlank(commandLine[end])) ++end;
      wrong = commandLine.substr(i, end - i);
      const ChoiceParse parsed = TakeSwitch(wrong, options);
      if (parsed != ChoiceParse::kOk) return parsed;
      i = end;
      continue;
    }
    if (haveText) return ChoiceParse::kTwoTexts;
    haveText = true;
    if (commandLine[i] == '"') {
      const size_t close = commandLine.find('"', i + 1);
      options.text = commandLine.substr(i + 1, close == Text::npos ? Text::npos : close - i - 1);
      i = close == Text::npos ? commandLine.size() : close + 1;
      continue;
    }
    // The text runs up to a switch after a blank, its blanks inside kept.
    size_t end = i;
    while (end < commandLine.size() &&
           !(commandLine[end] == '/' && end > i && IsBlank(commandLine[end - 1])))
      ++end;
    options.text = Trim(commandLine.substr(i, end - i));
    i = end;
  }
  wrong.clear();
  if (!options.caseSensitive) {
    options.keys = Capitals(options.keys);
    options.timeoutKey = Capital(options.timeoutKey);
  }
  if (options.timed && options.keys.find(options.timeoutKey) == Text::npos)
    return ChoiceParse::kTimeoutNoChoice;
  return ChoiceParse::kOk;
}

Text ChoicePrompt(const ChoiceOptions& options) {
  if (!options.showKeys) return options.text;
  Text keys;
  for (const char key : options.keys) keys += (keys.empty() ? "" : ",") + Text(1, key);
  return options.text + "[" + keys + "]?";
}

int ChoiceOfKey(const ChoiceOptions& options, uint8_t key) {
  const char typed =
      options.caseSensitive ? static_cast<char>(key) : Capital(static_cast<char>(key));
  const size_t at = key < ' ' ? Text::npos : options.keys.find(typed);
  return at == Text::npos ? 0 : static_cast<int>(at + 1);
}

int ChoiceMain() {
  ChoiceOptions options;
  Text wrong;
  switch (ParseChoiceLine(platform::ProgramCommandLine(), options, wrong)) {
    case ChoiceParse::kOk: break;
    case ChoiceParse::kBadSwitch: platform::WriteLine(kBadSwitch + wrong); return kMistake;
    case ChoiceParse::kBadKeys: platform::WriteLine(kBadKeys); return kMistake;
    case ChoiceParse::kBadTimeout: platform::WriteLine(kBadTimeout); return kMistake;
    case ChoiceParse::kTimeoutNoChoice: platform::WriteLine(kTimeoutNoChoice); return kMistake;
    case ChoiceParse::kTwoTexts: platform::WriteLine(kTwoTexts); return kMistake;
  }
  if (options.help) {
    Out(kUsage);
    return 0;
  }
  Out(ChoicePrompt(options));
  char shown = 0;
  const int choice = WaitForChoice(options, shown);
  Say(Text(1, shown));
  return choice;
}

}  // namespace shell::external
